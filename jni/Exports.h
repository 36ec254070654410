#pragma once

// What the library offers its host. A host without Java passes null for the first two arguments.

#include <jni.h>

extern "C" {

/// The drawing surface has been made. The first call launches the game; later ones restore its
/// graphics. The thread that makes this call is the engine's thread.
JNIEXPORT void JNICALL Java_com_zantrel_games_kelvora_KelvoraRenderer_nativeInit(JNIEnv*, jobject,
                                                                                 jint width,
                                                                                 jint height);

// The activity's reports. They may come from any thread and at any time, even before the launch,
// and are carried out on the engine's thread.

JNIEXPORT void JNICALL Java_com_zantrel_games_kelvora_KelvoraAndroid_nativeWapGoodsItemNumber(
    JNIEnv*, jobject, jint count);
/// A negative number is a purchase that failed.
JNIEXPORT void JNICALL Java_com_zantrel_games_kelvora_KelvoraAndroid_nativePaySuccess(JNIEnv*,
                                                                                      jobject,
                                                                                      jint miners);
/// 1 clears Time Rush's list, any other mode Action's.
JNIEXPORT void JNICALL
Java_com_zantrel_games_kelvora_KelvoraAndroid_nativeClearLocalScores(JNIEnv*, jobject, jint mode);
}

namespace kelvora {

/// Ends the game in order, on the engine's thread and while the GL context still exists: carries
/// out posted work, lets the scenes go and saves a last time. It can then be launched again.
void shutDownGame();

} // namespace kelvora

package com.zantrel.games.kelvora;

class KelvoraRenderer {
    static native void nativeInit(int width, int height);
}

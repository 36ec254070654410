package com.zantrel.games.kelvora;

import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;

/** An activity with every method, which prints the calls that it gets. */
public class KelvoraAndroid {
    private static final PrintStream OUT = new PrintStream(System.out, true, StandardCharsets.UTF_8);

    private static native void nativeWapGoodsItemNumber(int count);
    private static native void nativePaySuccess(int miners);
    private static native void nativeClearLocalScores(int mode);

    /** Calls the three exports from a thread of their own. */
    public static void report() throws InterruptedException {
        Thread store = new Thread(() -> {
            nativeWapGoodsItemNumber(4);
            nativePaySuccess(3);
            nativeClearLocalScores(1);
        });
        store.start();
        store.join();
    }

    private static void called(String method, Object... arguments) {
        OUT.println(method + Arrays.toString(arguments));
    }

    public static int checkSupportIAB() { return 1; }
    public static String getVersion() { return "2.5"; }
    public static String getInstalledAppList() { return "a.b##Zoë 玉 💎#"; }

    public static void checkAndUseItems() { called("checkAndUseItems"); }
    public static void openCoinCarAct() { called("openCoinCarAct"); }
    public static void getGoodsItemNumber() { called("getGoodsItemNumber"); }
    public static void buyChips(float amount) { called("buyChips", amount); }
    public static void showInterAd() { called("showInterAd"); }
    public static void contactUs() { called("contactUs"); }
    public static void setADStates(int state) { called("setADStates", state); }
    public static void openURL(String link) { called("openURL", link); }

    public static void openScoreboardAct(String action, String timeRush) {
        called("openScoreboardAct", action, timeRush);
    }

    public static void submitScore(int score, int mode, String action, String timeRush) {
        called("submitScore", score, mode, action, timeRush);
    }
}

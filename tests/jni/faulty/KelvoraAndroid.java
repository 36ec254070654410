package com.zantrel.games.kelvora;

/** An activity whose methods throw, answer null, have another signature or are missing. */
public class KelvoraAndroid {
    public static int checkSupportIAB() { throw new IllegalStateException(); }
    public static String getVersion() { return null; }
    public static String getInstalledAppList() { throw new IllegalStateException(); }
    public static void openURL(String link) { throw new IllegalStateException(); }
    public static void buyChips(int amount) { System.out.println("called with a float"); }
}

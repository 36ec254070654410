package com.zantrel.games.kelvora;

/** Loads the game and the probe, and takes the steps that the further arguments name. */
class Host {
    private static native void callEveryMethod();
    private static native void askFromAnUnknownThread();
    private static native void sendMoreThanTheHeapHolds();
    private static native void runPostedWork();
    private static native void printState();

    public static void main(String[] arguments) throws Exception {
        System.load(arguments[0]);
        System.load(arguments[1]);
        for (int i = 2; i < arguments.length; ++i)
            take(arguments[i]);
    }

    private static void take(String step) throws Exception {
        if (step.equals("launch"))
            KelvoraRenderer.nativeInit(720, 1280);
        else if (step.equals("report"))
            // By name, since the activity is not always there.
            Class.forName("com.zantrel.games.kelvora.KelvoraAndroid").getMethod(step).invoke(null);
        else
            Host.class.getDeclaredMethod(step).invoke(null);
    }
}

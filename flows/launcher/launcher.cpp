// Start-up, the launcher and its menu loop, and the help and theory key handlers.
#include <array>

#include "flows/errors/report_handler.hpp"
#include "flows/module_steps.hpp"
#include "flows/modules.hpp"

namespace lum {

namespace {

// Launcher locals, cleared together with the program-wide variables at each reset.
struct LauncherVars {
    std::string C_s;                   // folder of the launcher's screen images
    std::array<std::string, 7> OVL_s;  // menu screen, information pages 1-5, loading screen
    std::string CH_s;                  // the menu key
    float CH = 0;                      // its number
    std::string RT_s;                  // the key that closes an information page
};

}  // namespace

// Sets the 80 x 25 screen and its text window once, then hands over to the launcher.
void startUp(Program& p) {
    Runtime& rt = p.rt;
    S(1001, p.reset());
    S(1002, rt.screenSize(80, 25));
    S(1003, rt.viewPrint(1, 25));
    S(1004, rt.mouseHide());
    rt.gotoModule(Module::Launcher);
}

void launcher(Program& p) {
    Runtime& rt = p.rt;
    LauncherVars v;
    S(1010, p.reset(); v = {});
    S(1011, rt.screenSize(80, 25));
    S(1012, rt.viewPrint(1, 25));
    S(1013, rt.takeOverCloseRequest());
    windowIconAndTitle(p, "icons\\lum.bmp", "Lumivar", 1014);
    S(1017, rt.allowFullScreen());
    S(1018, p.reset(); v = {});
    S(1019, rt.cls());
    S(1020, armReportHandler(p, "error_reports\\Lumivar.err", 1090));
    // HM 1 makes F1 open the first help page, "lumivarmain.html".
    S(1021, p.g.HM = 1);
    S(1022, rt.enableTrap(Trap::F1));
    S(1023, rt.enableTrap(Trap::F10));
    S(1024, rt.bindTrap(Trap::F1));
    S(1025, rt.bindTrap(Trap::F10));
    S(1026, v.C_s = "overlays\\");
    S(1027, v.OVL_s = {"lumlogo.bsv", "lumwho1.bsv", "lumwho2.bsv", "lumwho3.bsv", "lumwho4.bsv",
                       "lumwho5.bsv", "lumload.bsv"});

menu:
    S(1030, rt.bload(v.C_s + v.OVL_s[0]));
    S(1031, rt.locate(22, 16));
    S(1032, rt.color(15, 4));
    S(1033, rt.print("[F1] Menu Explanations        [F10] Lumivar Theory"));
    S(1034, rt.color(7, 0));
key:
    S(1040, rt.locate(1, 1, false));
    S(1041, v.CH_s = rt.waitKey());
    S(1042, rt.showCursor(true));
    IF(1043, v.CH_s == "\x1b") S(1044, rt.immediateExit());
    // Only a key from "1" to "6" in string order goes on; any other key except Escape is ignored
    // and the wait starts again.
    IF(1045, v.CH_s < "1" || v.CH_s > "6") goto key;
    S(1046, v.CH = static_cast<float>(valueOf(v.CH_s)));
    // Choices 1 to 3 show the loading screen before jumping to their module; choice 6 jumps to
    // setup without it.
    IF(1050, v.CH == 1) {
        S(1051, rt.bload(v.C_s + v.OVL_s[6]));
        S(1052, rt.gotoModule(Module::ChartPrint));
    }
    IF(1053, v.CH == 2) {
        S(1054, rt.bload(v.C_s + v.OVL_s[6]));
        S(1055, rt.gotoModule(Module::ChartScreen));
    }
    IF(1056, v.CH == 3) {
        S(1057, rt.bload(v.C_s + v.OVL_s[6]));
        S(1058, rt.gotoModule(Module::DataEditor));
    }
    IF(1059, v.CH == 4) S(1060, rt.immediateExit());
    IF(1061, v.CH == 5) {
        S(1062, rt.locate(1, 1, false));
        // The five information pages are shown in turn, each held until a key is pressed and the
        // key discarded; the menu screen is then loaded again because the pages replaced it.
        for (int k = 1; k <= 5; ++k) {
            S(1063, rt.bload(v.C_s + v.OVL_s[k]));
            S(1064, v.RT_s = rt.waitKey());
        }
        goto menu;
    }
    IF(1065, v.CH == 6) S(1066, rt.gotoModule(Module::Setup));
    goto key;
}

void helpHandler(Program& p) {
    Runtime& rt = p.rt;
    static constexpr std::array<const char*, 6> kPages = {"lumivarmain.html",    "lumedit.html",
                                                          "setuplum.html",       "lumprintmodule.html",
                                                          "lumgraphscreen.html", "lumgraphprint.html"};
    // HM picks the page by position, so the report print module's HM of 4 opens
    // "lumprintmodule.html"; a value outside 1 to 6 opens nothing.
    IF(1070, p.g.HM >= 1 && p.g.HM <= 6) {
        S(1071, rt.shellHide(std::string("CMD /C help_files\\") + kPages[p.g.HM - 1]));
    }
}

void theoryHandler(Program& p) {
    Runtime& rt = p.rt;
    // Runs hidden through the command shell, which opens the page with the system's handler for
    // .html files.
    S(1080, rt.shellHide("CMD /C help_files\\theory.html"));
}

}  // namespace lum

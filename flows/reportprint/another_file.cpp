/*
 * Asks whether to print another report file and acts on the answer; after a "Y" the caller's
 * choice prompt follows.
 */
#include "flows/reportprint/another_file.hpp"

namespace lum {

void LMANOTHER(Program& p) {
    Runtime& rt = p.rt;
    std::string IN_s;
    S(20070, rt.beep());
    S(20071, rt.locate(39, 1));
    S(20072, rt.print(std::string(79, ' ')));
    S(20073, rt.locate(43, 28));
    S(20074, rt.color(15));
    S(20075, rt.print("Another? (Y/N)"));
    S(20076, IN_s = "");
answer:
    S(20077, rt.waitKeyPress());
    // Upper-casing lets "y" and "n" count.
    S(20078, IN_s = upper(rt.inkey()));
    IF(20079, IN_s != "Y" && IN_s != "N") {
        S(20080, IN_s = "");
        goto answer;
    }
    // An "N" is acted on only while the list file exists; without the file the answer is cleared
    // and the prompt waits again.
    IF(20081, IN_s == "N" && rt.fileExists("graphs\\filedata.dat")) {
        S(20082, rt.kill("graphs\\filedata.dat"));
        S(20083, rt.closeAll());
        S(20084, rt.restart());
    }
    IF(20085, IN_s == "Y") {
        S(20086, rt.locate(42, 1));
        S(20087, rt.print(std::string(79, ' ')));
        S(20088, rt.locate(43, 1));
        S(20089, rt.print(std::string(79, ' ')));
        return;
    }
    S(20090, IN_s = "");
    goto answer;
}

}  // namespace lum

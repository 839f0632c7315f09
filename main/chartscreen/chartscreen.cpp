// The chart screen module.
#include "main/errors/report_handler.hpp"
#include "main/modules.hpp"

namespace lum {

void chartScreenModule(Program& p) {
    Runtime& rt = p.rt;
    int32_t I_l = 0;
    S(6001, p.reset());
    S(6002, rt.screenSize(80, 25));
    S(6003, rt.viewPrint(1, 25));
    S(6004, I_l = rt.loadImage("icons\\lumivar.bmp"));
    S(6005, rt.icon(I_l));
    S(6006, rt.title("Lumivar Graph Screen"));
    S(6007, armReportHandler(p, "error_reports\\LumGraph.err", 7990));
    bindHelpKey(p, 5, 6010);
    // The module's own steps are not built yet: back to the launcher.
    rt.gotoModule(Module::Launcher);
}

}  // namespace lum

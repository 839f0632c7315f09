// The setup module.
#include "main/errors/report_handler.hpp"
#include "main/modules.hpp"

namespace lum {

void setupModule(Program& p) {
    Runtime& rt = p.rt;
    int32_t I_l = 0;
    std::string V_s, CURDIR_s;
    S(5001, I_l = rt.loadImage("icons\\lumivar.bmp"));
    S(5002, rt.icon(I_l));
    S(5003, rt.title("Lumivar Setup"));
    S(5004, p.reset(); I_l = 0);
    S(5005, V_s = "4.3");
    S(5006, CURDIR_s = rt.curdir());
    bindHelpKey(p, 3, 5007);
    S(5010, armReportHandler(p, CURDIR_s + "\\error_reports\\setuplum.err", 5990));
    // The setup module's own steps are not built yet: back to the launcher.
    rt.gotoModule(Module::Launcher);
}

}  // namespace lum

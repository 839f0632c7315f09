// The report-file print module.
#include "main/errors/report_handler.hpp"
#include "main/modules.hpp"

namespace lum {

void reportPrintModule(Program& p) {
    Runtime& rt = p.rt;
    int32_t I_l = 0;
    S(2001, p.reset());
    S(2002, I_l = rt.loadImage("icons\\lumivar.bmp"));
    S(2003, rt.icon(I_l));
    S(2004, rt.title("Lumivar Report Files Print"));
    bindHelpKey(p, 4, 2005);
    S(2008, rt.color(10, 1));
    S(2009, armReportHandler(p, "error_reports\\moduleprint.err", 2990));
    // The module's own steps are not built yet: back to the launcher.
    rt.gotoModule(Module::Launcher);
}

}  // namespace lum

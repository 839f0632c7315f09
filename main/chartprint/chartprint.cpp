// The chart print module.
#include "main/errors/report_handler.hpp"
#include "main/modules.hpp"

namespace lum {

void chartPrintModule(Program& p) {
    Runtime& rt = p.rt;
    int32_t I_l = 0;
    S(8001, I_l = rt.loadImage("icons\\lumivar.bmp"));
    S(8002, rt.icon(I_l));
    S(8003, rt.title("Lumivar Print Graph Module"));
    S(8004, p.reset(); I_l = 0);
    bindHelpKey(p, 6, 8005);
    // The module's own steps are not built yet: back to the launcher.
    rt.gotoModule(Module::Launcher);
}

}  // namespace lum

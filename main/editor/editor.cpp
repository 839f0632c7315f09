// The data editor module.
#include "main/errors/report_handler.hpp"
#include "main/modules.hpp"

namespace lum {

void dataEditor(Program& p) {
    Runtime& rt = p.rt;
    int32_t I_l = 0;
    S(3001, p.reset());
    bindHelpKey(p, 2, 3002);
    S(3005, I_l = rt.loadImage("icons\\lumivar.bmp"));
    S(3006, rt.icon(I_l));
    S(3007, rt.title("Lumivar Data Editor"));
    // The editor's menu is not built yet: back to the launcher.
    rt.gotoModule(Module::Launcher);
}

}  // namespace lum

/*
 * Holds the entry steps that several modules share; each step takes its statement numbers from
 * first onward, so each statement carries the calling module's numbers.
 */
#include "flows/module_steps.hpp"

#include "model/datafile.hpp"

namespace lum {

void windowIconAndTitle(Program& p, const std::string& iconPath, const std::string& title, int first) {
    Runtime& rt = p.rt;
    int32_t I_l = 0;  // handle of the icon image
    S(first, I_l = rt.loadImage(iconPath));
    S(first + 1, rt.icon(I_l));
    S(first + 2, rt.title(title));
}

// HM is set between enabling and binding F1, so once F1 is bound the help handler sees the
// module's page number.
void bindHelpKey(Program& p, int16_t hm, int first) {
    Runtime& rt = p.rt;
    S(first, rt.enableTrap(Trap::F1));
    S(first + 1, p.g.HM = hm);
    S(first + 2, rt.bindTrap(Trap::F1));
}

void readPathFile(Program& p, std::string& PAT2_s, int first) {
    Runtime& rt = p.rt;
    int f = 0;
    S(first, f = rt.freefile());
    S(first + 1, rt.open(kPathFileName, OpenMode::Input, f));
    S(first + 2, PAT2_s = rt.lineInput(f));
    S(first + 3, PAT2_s = rt.lineInput(f));
    S(first + 4, rt.close(f));
}

}  // namespace lum

#include "flows/charts/person_lookup.hpp"

#include "flows/errors/report_handler.hpp"
#include "flows/module_steps.hpp"
#include "model/names.hpp"

namespace lum {

namespace {

constexpr int kDataFile = 1;

bool validLetter(float GH) {
    return GH >= 1 && GH <= kLetterCount;
}

// Keys the field entry routine takes: blank, apostrophe, and upper-cased codes 48 to 90.
bool fieldKeyRefused(const std::string& key) {
    if (key == " " || key == "'") return false;
    const unsigned char c = static_cast<unsigned char>(upper(key).at(0));
    return c < 48 || c > 90;
}

// The line under the not-filed line when the screen would be drawn over next.
constexpr std::string_view kNotFiledKeyText = "Press ANY Key to continue.";

// `text` cut or padded with blanks to 79 columns: a whole row of the chart screens' bottom lines
// (the 80th is left alone so that the screen neither wraps nor scrolls).
std::string bottomRowText(std::string_view text) {
    return left(std::string(text) + repeat(79, ' '), 79);
}

// Writes `text` from row 23, column 1 and puts the cursor back where it was (statements first ..
// first + 3).
void showOnRow23(Program& p, const std::string& text, int first) {
    Runtime& rt = p.rt;
    int row = 0, col = 0;
    S(first, row = rt.csrlin(); col = rt.pos());
    S(first + 1, rt.locate(23, 1));
    S(first + 2, rt.print(text));
    S(first + 3, rt.locate(row, col));
}

}  // namespace

std::string normaliseGender(std::string_view gender) {
    if (gender.empty()) return "E";
    if (gender[0] == 'M') return "Male";
    if (gender[0] == 'F') return "Female";
    return upper(gender.substr(0, 1)) + lower(gender.substr(1));
}

std::string twoDigits(float n) {
    return n < 10 ? "0" + right(numberText(n), 1) : right(numberText(n), 2);
}

std::string storedName(std::string_view name1) {
    const int at = instr(name1, "  ");
    return at > 0 ? std::string(name1.substr(0, static_cast<size_t>(at - 1))) : std::string(name1);
}

int filingSlot(float GH, float SE, float PIX, const LetterBlockTable& START, const LetterBlockTable& FINISH) {
    if (!validLetter(GH)) return 0;
    if (PIX != 0) return static_cast<int>(PIX);
    const auto k = static_cast<size_t>(GH);
    if (SE < START[k] || SE > FINISH[k]) return 0;
    return static_cast<int>(SE);
}

void capitaliseNameRoutine(Program& p, ChartVars& v) {
    Runtime& rt = p.rt;
    S(11001, v.NE_s = capitaliseName(v.NE_s));
}

void personLookUp(Program& p, ChartVars& v) {
    Runtime& rt = p.rt;
    S(11010, rt.close(kDataFile));
    readPathFile(p, v.PAT2_s, 11011);
    S(11016, rt.open(v.PAT2_s + std::string(kDataFileName), OpenMode::Random, kDataFile, kRecordLength));
    S(11017, v.REC = mapPersonRecord(rt.files(), kDataFile));
    S(11018, v.DT1 = 0; v.PIX = 0);
    S(11019, v.GH = static_cast<float>(letterBlockOf(v.NE_s)));
    // A name that does not begin with a capital letter has no block: it is not on file.
    IF(11020, !validLetter(v.GH)) {
        S(11021, v.SE = 0);
        goto done;
    }
    for (S(11022, v.SE = v.START[static_cast<size_t>(v.GH)]);; S(11023, v.SE = v.SE + 1)) {
        IF(11024, v.SE > v.FINISH[static_cast<size_t>(v.GH)]) break;
        IF(11025, rt.eof(kDataFile)) goto done;
        S(11026, rt.get(kDataFile, static_cast<long>(v.SE)));
        IF(11027, isFreeForChartLookUp(v.REC.NAME1.value())) goto done;
        IF(11028, v.REC.ACTIVE.value() == "I") {
            S(11029, v.PIX = v.SE);
            continue;
        }
        IF(11030, instr(v.REC.NAME1.value(), v.NE_s) > 0) {
            S(11031, v.N2_s = storedName(v.REC.NAME1.value()));
            S(11032, v.NE_s = v.N2_s);
            S(11033, v.DT1 = static_cast<float>(valueOf(mid(v.REC.DATE1.value(), 1, 2))));
            S(11034, v.DT2 = static_cast<float>(valueOf(mid(v.REC.DATE1.value(), 4, 2))));
            S(11035, v.DT3 = static_cast<float>(valueOf(mid(v.REC.DATE1.value(), 7, 4))));
            goto done;
        }
    }
done:
    S(11036, rt.close(kDataFile));
}

void notOnFileQuestion(Program& p, ChartVars& v) {
    Runtime& rt = p.rt;
    S(11040, rt.beep());
    S(11041, v.NOF_s = " is not on file.  Do you want to file (Y/N) ?");
    clearNotFiledLine(p, v);
    S(11042, rt.locate(23, 1));
    S(11043, rt.print(v.NE_s, v.NOF_s));
answer:
    S(11044, v.WF_s = upper(rt.waitInkey()));
    IF(11045, v.WF_s != "Y" && v.WF_s != "N") goto answer;
    S(11046, rt.locate(23, 1));
    S(11047, rt.print(repeat(79, ' ')));
}

void normaliseGenderRoutine(Program& p, ChartVars& v) {
    Runtime& rt = p.rt;
    S(11050, v.GENDER_s = normaliseGender(v.GENDER_s));
}

void fileRecord(Program& p, ChartVars& v) {
    Runtime& rt = p.rt;
    const ChartModuleTraits& t = traitsOf(v.kind);
    std::string why;
    S(11060, armReportHandler(p, t.errorFile, t.handlerFirst));
    // No slot: the name has no letter block, or its block is full. Nothing is written; row 23
    // says why and the flow goes on where it was.
    IF(11061, filingSlot(v.GH, v.SE, v.PIX, v.START, v.FINISH) == 0) {
        S(11062, v.PIX = 0);
        IF(11065, validLetter(v.GH)) {
            S(11066, why = "Not filed: the data file has no free record for names beginning with \"" +
                           left(v.NE_s, 1) + "\".");
        }
        else {
            S(11067, why = "Not filed: a name must begin with a letter to be filed.");
        }
        notFiledLine(p, v, why);
        return;
    }
    S(11070, rt.close(kDataFile));
    readPathFile(p, v.PAT2_s, 11071);
    S(11076, rt.open(v.PAT2_s + std::string(kDataFileName), OpenMode::Random, kDataFile, kRecordLength));
    S(11077, v.REC = mapPersonRecord(rt.files(), kDataFile));
    IF(11078, v.PIX != 0) S(11079, v.SE = v.PIX);
    S(11080, v.PIX = 0);
    S(11081, v.REC.NAME1.lset(v.AD1_s));
    S(11082, v.REC.DATE1.lset(v.AD2_s));
    S(11083, v.REC.DATE2.lset(rt.date()));
    S(11084, v.REC.GENDER.lset(v.GENDER_s));
    S(11085, v.REC.ACTIVE.lset("A"));
    if (t.filedNil) S(11086, v.REC.NIL.lset(t.filedNil));
    // A record that could not be written leaves the data file as it was: row 23 says so.
    const bool filed = S(11087, rt.put(kDataFile, static_cast<long>(v.SE)));
    S(11088, rt.close(kDataFile));
    if (!filed) notFiledLine(p, v, "Not filed: the person could not be written to the data file.");
}

void notFiledLine(Program& p, ChartVars& v, const std::string& why) {
    showOnRow23(p, bottomRowText(why), 11090);
    v.notFiledShown = true;
}

void clearNotFiledLine(Program& p, ChartVars& v) {
    if (!v.notFiledShown) return;
    showOnRow23(p, bottomRowText(""), 11094);
    v.notFiledShown = false;
}

void fieldEntry(Program& p, ChartVars& v) {
    Runtime& rt = p.rt;
again:
    S(11100, rt.locate(toInt16(v.UU + 1), toInt16(v.UUU + 1)));
    S(11101, rt.print(repeat(static_cast<int>(v.AB_s.size()), ' ')));
    S(11102, rt.locate(toInt16(v.UU + 1), toInt16(v.UUU + 1)));
    S(11103, v.AB_s = "");
    for (S(11104, v.I = 0); v.I <= v.U; S(11105, v.I = v.I + 1)) {
    key:
        S(11106, v.M_s = rt.waitKey());
        IF(11107, v.M_s == "\r") break;
        IF(11108, v.M_s == "\x1d" || v.M_s == "\b") goto again;
        IF(11109, fieldKeyRefused(v.M_s)) {
            S(11110, rt.beep());
            goto key;
        }
        S(11111, v.AB_s += v.M_s);
        S(11112, rt.locate(toInt16(v.UU + 1), toInt16(v.UUU + v.I + 1)));
        S(11113, rt.print(v.M_s));
    }
    IF(11114, v.U == 3 && v.AB_s.size() < 4) goto again;
    IF(11115, v.U < 3 && v.M_s == "\r") return;
    IF(11116, v.U < 3) {
        S(11117, rt.print("-"));
    }
    else {
        S(11118, rt.printLn());
    }
}

void keyAfterNotFiledLine(Program& p, ChartVars& v) {
    Runtime& rt = p.rt;
    if (!v.notFiledShown) return;
    // Row 24 is padded to 79 columns: a long name's not-on-file question may have run onto it.
    S(11120, rt.locate(24, 1));
    S(11121, rt.print(bottomRowText(kNotFiledKeyText)));
    S(11122, rt.locate(24, static_cast<int>(kNotFiledKeyText.size()) + 1));
    S(11123, rt.waitKey());
}

}  // namespace lum

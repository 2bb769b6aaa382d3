/*
 * Works out the amounts, choices and fixed texts of the in- and out-patient computations from the
 * values passed in; it opens no window and keeps nothing between calls but constant tables.
 * Amounts arrive as cell texts, are read into doubles, compared or settled in whole
 * ten-thousandths or centavos, and written back as two-decimal texts. Functions that take a vector
 * of rows by reference rewrite those rows, and the fee caps depend on row order, because each row
 * draws on a pool the rows after it share. The proportional spread serves both grid columns and,
 * through caseRateDoctorFees, the doctors' fees.
 */
#include "ComputationRules.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "shared/Format.h"
#include "shared/LeadingNumber.h"
#include "shared/Money.h"

namespace computation {

namespace {

// Two decimals, a digit before the point even for amounts under one, and no grouping commas,
// unlike the mask of totalText.
const QString kGridMask = QStringLiteral("#########0.00");

// Amounts compared as the currency type does: to four decimals.
std::int64_t currency(double value) { return std::llround(value * 10000.0); }

}  // namespace

// ---- Amount texts -------------------------------------------------------------------------

QString gridAmount(double value) { return shared::formatNumber(value, kGridMask); }

// Text that parseAmount refuses is no error here: its commas are taken out and leadingNumber reads
// what it can, so a caller gets a number whatever the cell holds.
double cellAmount(const QString& text) {
    bool ok = false;
    const double value = shared::parseAmount(text, &ok);
    if (ok) return value;
    QString plain = text;
    plain.remove(QLatin1Char(','));
    return shared::leadingNumber(plain);
}

// A half goes to the even neighbour: 0.125 to two decimals is 12.5 scaled, floor 12 is even, so
// 0.12; 0.135 is 13.5, floor 13 is odd, so 0.14. Working from the floor keeps this right below
// zero too: -2.5 has floor -3 and a difference of 0.5, and gives -2.
double roundHalfEven(double value, int decimals) {
    // spreadProportionally can ask for more than 15 decimals in its late passes; its ratio then
    // comes back unrounded.
    if (decimals > 15) return value;  // beyond what a double holds
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // Take the scaled value to 15 significant digits first, so that 0.125 stays a half.
    const double cleaned = std::stod(QString::number(scaled, 'g', 15).toStdString());
    const double floor = std::floor(cleaned);
    const double diff = cleaned - floor;
    double result;
    if (diff > 0.5)
        result = floor + 1;
    else if (diff < 0.5)
        result = floor;
    else
        result = std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1;
    return result / scale;
}

QString plainAmount(const QString& cellText) { return shared::plainNumber(cellAmount(cellText)); }

// ---- Case types ----------------------------------------------------------------------------

CaseType caseTypeOfOption(int option) {
    // The option numbers 0 to 3 are the positions that optionOfStoredLetter and
    // optionOfEntryLetter answer, so the three must stay in step. Another number, such as the -1
    // of an unknown letter, gives an empty case type and not the ordinary one.
    switch (option) {
        case 0:
            return {QStringLiteral("O"), QStringLiteral("Ordinary Case"), 1};
        case 1:
            return {QStringLiteral("I"), QStringLiteral("Intensive Case"), 2};
        case 2:
            return {QStringLiteral("C"), QStringLiteral("Catastrophic Case"), 3};
        case 3:
            return {QStringLiteral("D"), QStringLiteral("Super Catastrophic Case"), 4};
        default:
            return {};
    }
}

int optionOfStoredLetter(const QString& letter) {
    static const QStringList letters{QStringLiteral("O"), QStringLiteral("I"), QStringLiteral("C"),
                                     QStringLiteral("D")};
    return static_cast<int>(letters.indexOf(letter));
}

// Only the first two letters differ from the stored ones: option 0 is "A" here and "O" there,
// option 1 is "B" here and "I" there. Letters are matched exactly, so "O" or a small "a" answers
// -1.
int optionOfEntryLetter(const QString& letter) {
    static const QStringList letters{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                     QStringLiteral("D")};
    return static_cast<int>(letters.indexOf(letter));
}

StoredAmountsChoice storedAmountsChoice(const QString& letter, const QString& savedLetter,
                                        bool storedAmountsShown) {
    // The saved letter is tested first: going back to it shows the stored amounts whether or not
    // they were shown before. The flag counts only for a different letter.
    if (letter == savedLetter) return StoredAmountsChoice::ShowStored;
    if (storedAmountsShown) return StoredAmountsChoice::ShowStoredAgain;
    return StoredAmountsChoice::Ask;
}

// ---- Ceilings and caps ---------------------------------------------------------------------

void applyCeilings(std::vector<ChargeRow>& rows, const CeilingParams& p) {
    // Two passes: the first writes each category's ceiling into its medicare cell, the second
    // lowers that cell to the eligible amount and works out the patient's part. With roomOnly just
    // category 1 is worked, and the other rows keep their medicare, ceiling and patient cells,
    // save for the "0.00" filled in below.
    auto worked = [&](const ChargeRow& row) { return row.category == 1 || !p.roomOnly; };
    // Without a chosen case type no rate is written, and the medicare amounts already in the rows
    // serve as the ceilings of the second pass.
    if (p.caseTypeChosen) {
        for (ChargeRow& row : rows) {
            switch (row.category) {
                case 1:
                    row.medicare = gridAmount(p.days * p.roomRate);
                    break;
                case 2:
                    if (!p.roomOnly) row.medicare = gridAmount(p.drugRate);
                    break;
                case 3:
                    if (!p.roomOnly) row.medicare = gridAmount(p.otherRate);
                    break;
                case 4:
                    // With no operating room rates at hand the row's medicare stays as it was.
                    // Otherwise a blank RUV takes the band's rate, and a given one is looked up
                    // together with the band.
                    if (!p.roomOnly && p.orRatesCount > 0) {
                        if (p.ruv.trimmed().isEmpty()) {
                            row.medicare = gridAmount(p.orBandRate);
                        } else {
                            const QString rate = p.orRateByRuv
                                                     ? p.orRateByRuv(p.ruv.trimmed(), QString::number(p.band))
                                                     : QString();
                            // A rate that isn't found leaves the cell empty rather than at zero,
                            // so the grid can tell the two apart; with keepActualText the second
                            // pass turns it into "0.00".
                            row.medicare = rate.isEmpty() ? QString() : gridAmount(cellAmount(rate));
                        }
                    }
                    break;
                default:
                    break;
            }
        }
    }
    for (ChargeRow& row : rows) {
        if (p.keepActualText && row.category == 4 && row.medicare.isEmpty())
            row.medicare = QStringLiteral("0.00");
        if (!worked(row)) continue;
        // The ceiling has to be kept before the cap below overwrites medicare. Five days at 500
        // against an actual of 1800 and a bill of 3000 give a ceiling of 2500.00, a medicare of
        // 1800.00 and a patient part of 1200.00.
        row.ceiling = row.medicare;
        const double eligible = cellAmount(row.actual);
        const double medicare = cellAmount(row.medicare);
        // Medicare is lowered to the eligible amount and never raised to it. An empty actual
        // empties the medicare cell instead of writing 0.00. With keepActualText the actual's own
        // text is carried over unformatted, except in category 4.
        if (eligible < medicare)
            row.medicare = row.actual.trimmed().isEmpty()          ? QString()
                           : p.keepActualText && row.category != 4 ? row.actual
                                                                   : gridAmount(eligible);
        // Taken from the medicare cell as just capped, so this must stay after the cap.
        row.patient = p.keepActualText
                          ? gridAmount(cellAmount(row.bill) - cellAmount(row.medicare))
                          : gridAmount(shared::leadingNumber(row.bill) - shared::leadingNumber(row.medicare));
    }
}

// The rate counts only when the eligible amount is already below medicare. Eligible 900 and
// medicare 1200 give 700 for a rate of 700, and 900 for a rate of 1000. With eligible at or above
// medicare the answer is empty, whatever the rate: there is nothing to change.
std::optional<double> capToRate(double eligible, double medicare, double rate) {
    if (rate < eligible && eligible < medicare) return rate;
    if (eligible < medicare) return eligible;
    return std::nullopt;
}

double fixedBenefit(double rate, double eligible) { return rate < eligible ? rate : eligible; }

// The lowest of the bill and the limits that are given; a limit left out doesn't bind, while a
// negative one counts as zero. A bill of 5000 with 4200 eligible and a fixed amount of 4500 gives
// 4200; without an eligible amount it gives 4500.
double shareCeiling(double bill, std::optional<double> eligible, std::optional<double> fixedAmount) {
    double most = std::max(bill, 0.0);
    if (eligible) most = std::min(most, std::max(*eligible, 0.0));
    if (fixedAmount) most = std::min(most, std::max(*fixedAmount, 0.0));
    return most;
}

double operationClassShare(double classAmount, double bill, std::optional<double> eligible) {
    return shareCeiling(bill, eligible, classAmount);
}

// An empty answer means there is no share to hold: it came from the rates, or was nothing on
// nothing eligible, and no rates' share was passed. For a chosen share of 3000 with 2800 eligible
// afterwards and a rates' share of 2500, an ordinary claim gives 2500 and a package 2800.
std::optional<double> heldShareAfterSlashing(const SlashedShare& s) {
    // A share of nothing while nothing was eligible was never a choice of an amount.
    const bool anAmount = !(s.share == 0 && s.eligibleBefore == 0);
    // A saved share is held like a chosen one only under a package. Without a package it gives way
    // to the rates' share where there is one, and otherwise is just held to what is eligible.
    const bool held = s.source == ShareSource::Chosen || (s.package && s.source == ShareSource::Saved);
    const double eligible = std::max(s.eligibleAfter, 0.0);
    // A package's share of nothing stays nothing: the package, not the rates, fixed it.
    if (held && (anAmount || s.package)) {
        // Held to the lower of the ceiling and what is now eligible; never raised, so a package's
        // spread never asks more than the package. A package's spread takes the place of the
        // ceilings: it is held to what is eligible alone, so a slashing that cuts nothing leaves it.
        const double limit = s.ratesShare && !s.package ? std::min(eligible, *s.ratesShare) : eligible;
        // The inner maximum matters when the rates' share is negative: std::clamp is undefined
        // when its upper bound lies below its lower one.
        return std::clamp(s.share, 0.0, std::max(0.0, limit));
    }
    if (s.ratesShare) return *s.ratesShare;
    if (s.source == ShareSource::Rates || !anAmount) return std::nullopt;
    return std::clamp(s.share, 0.0, eligible);
}

// Whole dates are compared, the time of day left out: with benefits dated the 10th, an admission
// on the 10th is not after them and one on the 11th is. Without a benefits date every admission
// counts as after it; with one, an invalid admission date does not.
bool admittedAfterBenefitsDate(const QDate& admitted, const QDateTime& benefits) {
    if (!benefits.isValid()) return true;
    return admitted.isValid() && admitted > benefits.date();
}

bool packageSpreadOverClaim(const QDate& admitted, const QDateTime& benefits, bool atZQ) {
    return atZQ || admittedAfterBenefitsDate(admitted, benefits);
}

// ---- Spread --------------------------------------------------------------------------------

std::vector<double> placeCategoryShares(const std::vector<double>& bills, const std::vector<double>& own,
                                        double unplaced) {
    // First each category takes its own share as far as its bill allows, then what did not fit
    // joins the unplaced amount and fills the spare room from the top row down. Bills 100, 50, 80
    // with own shares 120, 20, 0 and 25 unplaced place 100, 20, 0 first; the 45 left then makes it
    // 100, 50, 15. What no bill has room for is not in the result.
    std::vector<shared::Money> room, placed(bills.size());
    shared::Money left = shared::Money::fromPesos(unplaced);
    for (std::size_t r = 0; r < bills.size(); ++r) {
        const shared::Money bill = std::max(shared::Money(), shared::Money::fromPesos(bills[r]));
        // Own shares may be fewer than the bills; a row without one starts at nothing.
        const shared::Money mine = shared::Money::fromPesos(r < own.size() ? own[r] : 0);
        placed[r] = std::clamp(mine, shared::Money(), bill);
        // A negative own share is placed as zero and lowers what is left to hand out, so the sum
        // of the shares is still respected.
        left = left + (mine - placed[r]);
        room.push_back(bill - placed[r]);
    }
    for (std::size_t r = 0; r < bills.size() && left > shared::Money(); ++r) {
        const shared::Money more = std::min(left, room[r]);
        placed[r] = placed[r] + more;
        left = left - more;
    }
    std::vector<double> out;
    for (const shared::Money& m : placed) out.push_back(m.pesos());
    return out;
}

namespace {

// Ratios that never come out even (thirds) leave the parts a centavo or so off the goal when the
// passes give up. No part may stay above its own bill, and the parts must add up to the goal: what
// is missing goes to the last rows that have bill left, what is too much comes off the last rows
// that have a part.
void settleLastCentavos(const std::vector<double>& bills, double goal, std::vector<QString>& parts) {
    // Works in whole centavos so that the sum can be met exactly. Three bills of 100 with a goal
    // of 100 arrive as 33.33 each, one centavo short, and leave as 33.33, 33.33 and 33.34.
    const auto centavos = [](double pesos) { return std::llround(pesos * 100.0); };
    // A negative amount to hand out, or a credit among the bills, has no centavo to settle here:
    // the parts stay as the passes left them.
    if (centavos(goal) < 0 ||
        std::any_of(bills.begin(), bills.end(), [&](double b) { return centavos(b) < 0; }))
        return;
    std::vector<std::int64_t> cents, room;
    std::int64_t sum = 0;
    bool clamped = false;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const std::int64_t bill = std::max<std::int64_t>(0, centavos(bills[k]));
        const std::int64_t part = centavos(cellAmount(parts[k]));
        clamped = clamped || part > bill;
        // What is cut off a part above its bill is missing from the sum, and so is handed to other
        // rows by the loop below.
        cents.push_back(std::min(part, bill));
        room.push_back(bill - cents.back());
        sum += cents.back();
    }
    std::int64_t diff = centavos(goal) - sum;
    // Parts that already add up, with none cut, keep their texts untouched.
    if (diff == 0 && !clamped) return;
    for (std::size_t k = parts.size(); k-- > 0 && diff != 0;) {
        // A missing amount is added only up to the row's room, and a surplus is taken only down to
        // zero, so no row passes its bill or turns negative while the rest moves on to the row
        // above.
        const std::int64_t step = diff > 0 ? std::min(diff, room[k]) : -std::min(-diff, cents[k]);
        cents[k] += step;
        diff -= step;
    }
    for (std::size_t k = 0; k < parts.size(); ++k)
        parts[k] = gridAmount(static_cast<double>(cents[k]) / 100.0);
}

}  // namespace

// Multiplies the target by each bill's part of the total, with the ratio rounded to two decimals
// at first and to more in each further pass until the parts add up. Bills of 100 and 300 with a
// target of 200 get ratios 0.25 and 0.75, so 50.00 and 150.00 in one pass. The rounded ratio
// decides where centavos fall, so starting at a finer precision could change the results.
SpreadResult spreadProportionally(const std::vector<double>& bills, double target, SpreadForm form) {
    SpreadResult result;
    double total = 0;
    for (double b : bills) total += b;
    if (total == 0) return result;  // nothing billed: the column stays as it is

    // A target above the bills is lowered to their total. The comparison is in ten-thousandths, so
    // that noise in the last bits of a double doesn't count as above.
    const bool aboveBills = currency(target) > currency(total);
    const double x = aboveBills ? total : target;
    const std::int64_t goal = currency(aboveBills ? total : target);
    // Ends the passes for ratios that never come out even; settleLastCentavos then makes up the
    // difference.
    constexpr int kLastPrecision = 22;

    result.changed = true;
    result.medicare.assign(bills.size(), QString());
    int p = 2;
    for (;;) {
        ++result.passes;
        std::int64_t sum = 0;
        bool aboveItsBill = false;
        for (std::size_t k = 0; k < bills.size(); ++k) {
            for (;;) {
                const double b = bills[k];
                const double r = roundHalfEven(b / total, p);
                const QString part = gridAmount(x * r);
                result.medicare[k] = part;
                sum += currency(cellAmount(part));
                // A ratio rounded up can lift a part over its bill: 2 out of 3 is 0.67, and of a
                // target of 3 that is 2.01. Both forms then take a finer ratio. AllocatedTotal
                // works the same row again at once, while HospitalShare goes on to the next row
                // with it and has the whole pass repeated.
                if (b < cellAmount(part)) {
                    ++p;
                    if (form == SpreadForm::AllocatedTotal && p < kLastPrecision) continue;
                    aboveItsBill = true;
                }
                break;
            }
        }
        result.precision = p;
        // Parts that add up are not enough: a category never gives the insurer more than it billed.
        if ((sum == goal && !aboveItsBill) || p >= kLastPrecision) break;
        ++p;
    }
    // A target holding a fraction of a centavo can't be met by two-decimal parts, so its passes
    // run to the last precision and the parts are brought to the nearest centavo here.
    settleLastCentavos(bills, aboveBills ? total : target, result.medicare);
    return result;
}

// Spreads the fee part in proportion to the actual fees: 4000 over fees of 6000 and 2000 gives
// 3000 and 1000. Because the spread stops at the bills, 10000 over the same fees gives just 6000
// and 2000. Without actual fees each doctor gets an equal part, the last rows taking any odd
// centavo. The answer has one fee per doctor in the order given, all zero when there is no fee
// part.
std::vector<double> caseRateDoctorFees(const std::vector<double>& actualFees, double feePart) {
    std::vector<double> fees(actualFees.size(), 0.0);
    if (fees.empty() || feePart <= 0) return fees;
    bool anyActual = false;
    for (double a : actualFees) anyActual = anyActual || shared::Money::fromPesos(a).centavos() > 0;
    // Without an actual fee anywhere, every doctor stands for an equal part of it.
    const std::vector<double> basis =
        anyActual ? actualFees : std::vector<double>(actualFees.size(), feePart);
    const SpreadResult spread = spreadProportionally(basis, feePart, SpreadForm::HospitalShare);
    if (!spread.changed) return fees;
    for (std::size_t k = 0; k < fees.size() && k < spread.medicare.size(); ++k)
        fees[k] = cellAmount(spread.medicare[k]);
    return fees;
}

// Added and compared in centavos, so that fees which exactly use up the fee part are not reported
// as above it through the rounding of doubles.
bool doctorFeesAboveFeePart(const std::vector<double>& insurerFees, double feePart) {
    shared::Money total;
    for (double f : insurerFees) total += shared::Money::fromPesos(f);
    return total.centavos() > shared::Money::fromPesos(feePart).centavos();
}

// ---- Case rates ----------------------------------------------------------------------------

double allocationAmount(double firstCaseRate, double secondCaseRate, double roomAndBoardMedicare,
                        double totalBill) {
    // Room and board comes off the case rates first, and the bill is compared with what remains.
    // Rates of 10000 and 5000 less 2000 for the room leave 13000: a bill of 12000 gives 12000 less
    // 2000, so 10000, and a bill of 13000 or more gives 13000.
    const double x = firstCaseRate + secondCaseRate - roomAndBoardMedicare;
    return totalBill < x ? totalBill - roomAndBoardMedicare : x;
}

// Answers 1 to 99 whatever was typed: 0 and negative numbers become 1, and 150 becomes 99. Halves
// go to the even number, so 2.5 is 2 and 3.5 is 4.
int repetitionCount(const QString& text) {
    const int n = static_cast<int>(roundHalfEven(shared::leadingNumber(text), 0));
    return n <= 0 ? 1 : std::min(n, 99);
}

// ---- Doctors' fees -------------------------------------------------------------------------

void applyRuvFeeCaps(std::vector<FeeRow>& rows, double ruvFee, const QString& siteCode,
                     AnaesthetistPool anaesthetists, bool keepFees) {
    if (siteCode == QLatin1String("QOR")) return;
    // At the two sites named here a full cap is not written into a row, but it is still drawn from
    // the pool, and the fees below the cap and the limits are written as elsewhere.
    const bool writesCaps = siteCode != QLatin1String("QEL") && siteCode != QLatin1String("FENQAT");
    const bool onSurgeonPool = anaesthetists == AnaesthetistPool::Surgeons;
    // Both pools shrink from row to row, so the order of the rows decides who is cut. With a
    // ruvFee of 10000, a first surgeon billed at 12000 gets 10000 and leaves 6000; a second one
    // without an actual fee then gets 6000.00.
    double surgeonPool = 16000;
    double anaesthetistPool = 5000;
    const double anaesthetistFee = 0.3 * ruvFee;
    for (FeeRow& row : rows) {
        if (row.type.isEmpty() || row.name.isEmpty()) continue;
        // Only the first letter is looked at, so "S2" and "A3" count with "S" and "A". Other
        // doctors are passed over and draw on neither pool.
        const bool surgeon = row.type.startsWith(QLatin1Char('S'));
        const bool anaesthetist = row.type.startsWith(QLatin1Char('A'));
        if (!surgeon && !anaesthetist) continue;
        const double actual = shared::leadingNumber(row.actual);
        const double medicare = shared::leadingNumber(row.medicare);
        // A fresh row takes newly worked amounts even while the fees of the other rows are kept.
        const bool keeps = keepFees && !row.fresh;
        // The pool a row is held to and draws from, and its cap, by whether it has a fee.
        const bool drawsOnSurgeons = surgeon || (onSurgeonPool && actual > 0);
        double& pool = drawsOnSurgeons ? surgeonPool : anaesthetistPool;
        // With the shared pool an anaesthetist is held to 5000 however much is left. With an
        // actual fee he draws on the surgeons' pool under the full fee as cap; without one he
        // stays at 0.3 of it.
        const double limit = surgeon || !onSurgeonPool ? pool : 5000.0;
        const double cap = drawsOnSurgeons ? ruvFee : anaesthetistFee;
        if (actual > 0) {
            // A row held above its limit, or whose pool is used up, keeps its share; what it keeps
            // is paid from its pool all the same, so that the rows after it are capped by what is
            // left, and caps run again over the fees they wrote give the same fees.
            if (medicare > limit || pool <= 0) {
                pool = std::max(0.0, pool - medicare);
                continue;
            }
            // The cap is written only where the row has no share yet, but the pool pays the full
            // cap either way.
            if (actual >= cap) {
                if (writesCaps && medicare <= 0)
                    row.medicare = shared::formatNumber(cap, QStringLiteral("##########0.00"));
                pool = std::max(0.0, pool - cap);
            } else {
                // Below the cap the actual fee is covered whole. A kept share survives only if it
                // is above zero and no higher than that fee.
                if (!keeps || medicare <= 0 || medicare > actual) row.medicare = row.actual;
                pool = std::max(0.0, pool - actual);
            }
        } else if (cap > limit) {
            // Without an actual fee a row is offered what is left of its pool when its cap would
            // go above that. It draws nothing, so the rows after it see the same pool.
            if (!keeps || medicare <= 0 || medicare > limit)
                row.medicare = shared::formatNumber(limit, QStringLiteral("########0.00"));
        } else if (writesCaps && medicare <= 0) {
            row.medicare = shared::formatNumber(cap, QStringLiteral("########0.00"));
        }
    }
}

// skipRow counts from 1 as the grid's rows do, while the tags count from 0; with 0 no row is
// skipped. It lets a row keep its own tag without finding itself.
bool isDoctorTypeTagged(const std::vector<QString>& tags, const QString& tag, int skipRow) {
    for (std::size_t i = 0; i < tags.size(); ++i)
        if (static_cast<int>(i) + 1 != skipRow && tags[i] == tag) return true;
    return false;
}

TagDecision decideTag(const QString& itemTag, const QString& rowTag,
                      const std::function<bool(const QString&)>& elsewhere) {
    if (itemTag.isEmpty()) return {true, {}};
    const QChar kind = itemTag.at(0);
    // "P" is level 1 and "P3" level 3. Tags such as "RT", "PR", "ECG" and "2D" get level 0, since
    // no digit follows a letter of the four kinds, and so fall under the rule of one row each.
    const int level = itemTag.size() == 2 && itemTag.at(1).isDigit() && QStringLiteral("PSCA").contains(kind)
                          ? itemTag.at(1).digitValue()
                          : (itemTag.size() == 1 && QStringLiteral("PSCA").contains(kind) ? 1 : 0);
    if (level <= 1) {
        // First of a kind, and the readers and technicians: one row each.
        if (!elsewhere(itemTag)) return {true, {}};
        return {false, itemTag == QLatin1String("A") ? QStringLiteral("This item is already tag!")
                                                     : QStringLiteral("This item is already tagged!")};
    }
    const QString base(kind);
    // A level can be given only after the ones below it: "S3" needs "S" and "S2" on other rows,
    // and must not itself stand on another row.
    auto lowerLevels = [&](int upTo) {
        for (int l = 1; l < upTo; ++l)
            if (!elsewhere(l == 1 ? base : base + QString::number(l))) return false;
        return true;
    };
    bool accepted = lowerLevels(level) && !elsewhere(itemTag);
    // The second physician, surgeon or cardiologist may not be the row of the first.
    if (level == 2 && kind != QLatin1Char('A') && rowTag == base) accepted = false;
    if (accepted) return {true, {}};
    static const QHash<QString, QString> messages{
        {QStringLiteral("P2"), QStringLiteral("Physician is still available!")},
        {QStringLiteral("S2"), QStringLiteral("Surgeon is still available!")},
        {QStringLiteral("C2"), QStringLiteral("Cardiologist is still available!")},
        {QStringLiteral("A2"), QStringLiteral("Anesthesiologist is still available!")},
        {QStringLiteral("P3"), QStringLiteral("Physician/Physician2 is  still available!")},
        {QStringLiteral("S3"), QStringLiteral("Surgeon/Surgeon2 is still Available!")},
        {QStringLiteral("C3"), QStringLiteral("Cardiologist/Cardiologist2 is  still available!")},
        {QStringLiteral("A3"), QStringLiteral("Anesthesiologist/Anesthesiologist2 is still available!")},
    };
    // Levels 4 and 5 have no text in the table, so their refusal comes with an empty message; the
    // caller has to go by the flag, not by whether there is a text.
    return {false, messages.value(itemTag)};
}

// The first-generation and out-patient menus are filtered from this list and take over its order,
// so an entry added or moved here can change them as well.
const std::vector<std::pair<QString, QString>>& doctorMenuItems() {
    static const std::vector<std::pair<QString, QString>> items{
        {QString(), QString()},
        {QStringLiteral("P"), QStringLiteral("Physician")},
        {QStringLiteral("S"), QStringLiteral("Surgeon")},
        {QStringLiteral("C"), QStringLiteral("Cardiologist")},
        {QStringLiteral("A"), QStringLiteral("Anesthesiologist")},
        {QStringLiteral("P2"), QStringLiteral("Physician 2")},
        {QStringLiteral("S2"), QStringLiteral("Surgeon 2")},
        {QStringLiteral("C2"), QStringLiteral("Cardiologist 2")},
        {QStringLiteral("A2"), QStringLiteral("Anesthesiologist 2")},
        {QStringLiteral("P3"), QStringLiteral("Physician 3")},
        {QStringLiteral("S3"), QStringLiteral("Surgeon 3")},
        {QStringLiteral("C3"), QStringLiteral("Cardiologist 3")},
        {QStringLiteral("A3"), QStringLiteral("Anesthesiologist 3")},
        {QStringLiteral("P4"), QStringLiteral("Physician 4")},
        {QStringLiteral("S4"), QStringLiteral("Surgeon 4")},
        {QStringLiteral("C4"), QStringLiteral("Cardiologist 4")},
        {QStringLiteral("A4"), QStringLiteral("Anesthesiologist 4")},
        {QStringLiteral("P5"), QStringLiteral("Physician 5")},
        {QStringLiteral("S5"), QStringLiteral("Surgeon 5")},
        {QStringLiteral("A5"), QStringLiteral("Anesthesiologist 5")},
        {QStringLiteral("RT"), QStringLiteral("RadTech")},
        {QStringLiteral("PR"), QStringLiteral("Patho Reader")},
        {QStringLiteral("ECG"), QStringLiteral("ECG Reader")},
        {QStringLiteral("RR"), QStringLiteral("Rad Reader")},
        {QStringLiteral("ROD"), QStringLiteral("ROD Charge")},
        {QStringLiteral("2D"), QStringLiteral("2D Echo Reader")},
    };
    return items;
}

// Narrower than the menu: the blank entry and the levels 4 and 5 are not among them.
bool isCheckableTag(const QString& tag) {
    static const QStringList tags{QStringLiteral("P"),  QStringLiteral("S"),   QStringLiteral("A"),
                                  QStringLiteral("C"),  QStringLiteral("P2"),  QStringLiteral("S2"),
                                  QStringLiteral("A2"), QStringLiteral("C2"),  QStringLiteral("P3"),
                                  QStringLiteral("S3"), QStringLiteral("A3"),  QStringLiteral("C3"),
                                  QStringLiteral("RT"), QStringLiteral("PR"),  QStringLiteral("ECG"),
                                  QStringLiteral("RR"), QStringLiteral("ROD"), QStringLiteral("2D")};
    return tags.contains(tag);
}

// For "P" whole days are paid at 250 each up to 1000: 3.5 days give 750, and 4 days or more give
// 1000. For "S" and "A" an RUV of 100 gives 4000 and 1200. Tags are matched exactly, so "S2" has
// no fixed fee; that empty answer differs from the 0 of a blank RUV.
std::optional<double> fixedTagFee(const QString& tag, const QString& daysText, const QString& ruvText) {
    if (tag == QLatin1String("P")) {
        const double days = shared::leadingNumber(daysText);
        return days > 4 ? 1000.0 : std::max(0.0, std::floor(days)) * 250.0;
    }
    if (tag != QLatin1String("S") && tag != QLatin1String("A")) return std::nullopt;
    if (ruvText.trimmed().isEmpty()) return 0.0;
    const double ruv = roundHalfEven(shared::leadingNumber(ruvText), 0);
    const double surgeon = 40.0 * ruv;
    return tag == QLatin1String("S") ? surgeon : 0.3 * surgeon;
}

double sumMedicareFees(const std::vector<QString>& medicareCells) {
    double total = 0;
    // The running total is brought to two decimals after each cell by writing and reading it back,
    // so that fractions of a centavo can't pile up over the rows.
    for (const QString& cell : medicareCells)
        total = shared::leadingNumber(
            shared::formatNumber(total + shared::leadingNumber(cell), QStringLiteral("#######0.00")));
    return total;
}

std::optional<QString> expiryReminderEnding(const QString& expiry, const QDate& today,
                                            const QString& daysToPrompt) {
    // The second text is a date mask with nothing typed in; it counts as no expiry date, as does a
    // text that is no real date.
    if (expiry.trimmed().isEmpty() || expiry == QLatin1String("  /  /    ")) return std::nullopt;
    const QDate date = QDate::fromString(expiry.trimmed(), QStringLiteral("MM/dd/yyyy"));
    if (!date.isValid()) return std::nullopt;
    // With 30 days to prompt, an expiry 29 days ahead is announced and one 30 days ahead is not.
    // Yesterday's date is expired, while today's is still about to expire. With 0 days to prompt
    // only dates already past are reported.
    const qint64 d = today.daysTo(date);
    if (d < 0) return QStringLiteral(" was already expired : ");
    if (d < static_cast<qint64>(shared::leadingNumber(daysToPrompt)))
        return QStringLiteral(" will expired on : ");
    return std::nullopt;
}

// ---- Opening and layout ----------------------------------------------------------------------

int confinementDays(const QDate& admitted, const QDate& until) {
    // Admission and end on the same day count as 0 days, and more than 45 are cut to 45. There is
    // no lower limit: an end before the admission gives a negative number.
    const qint64 days = admitted.daysTo(until);
    return static_cast<int>(std::min<qint64>(days, 45));
}

int availableDays(double consumed, bool hemodialysis) {
    // Part days are cut off: 4.5 consumed of 45 leaves 40. Consuming more than the limit leaves 0,
    // not a negative number.
    const double left = (hemodialysis ? 90 : 45) - consumed;
    return left < 0 ? 0 : static_cast<int>(left);
}

int memberTypeIndex(int memberType, int count) {
    // Member types count from 1 and list positions from 0. A type outside the list gives -1, which
    // is also how a combo box says that nothing is picked; computedMemberType turns a position
    // back and keeps the stored type for -1.
    const int index = memberType - 1;
    return index >= 0 && index < count ? index : -1;
}

int computedMemberType(int pickedIndex, int storedType) {
    return pickedIndex >= 0 ? pickedIndex + 1 : storedType;
}

ConfinementLayout confinementLayout(bool earlier, bool other, int daysDiffer) {
    ConfinementLayout l;
    // The order of the branches matters: this one takes both confinements more than 90 days apart,
    // leaving the next one those within 90. An earlier confinement alone beyond 90 days, or
    // neither, matches no branch and keeps the layout's defaults, as do the members a branch
    // doesn't set.
    if (earlier && other && daysDiffer > 90) {
        l.height = 9060;
        l.otherNoticeTop = 3375;
        l.computeTop = 3805;
        l.feeTop = 5815;
    } else if (earlier && other) {
        l.height = 10020;
        l.ninetyNoticeTop = 3375;
        l.otherNoticeTop = 3845;
        l.computeTop = 4235;
        l.feeTop = 6245;
        l.maximizeTop = 8950;
        l.loadBenefits = true;
    } else if (earlier && daysDiffer <= 90) {
        l.height = 9645;
        l.ninetyNoticeTop = 3780;
        l.computeTop = 4260;
        l.feeTop = 6270;
        l.maximizeTop = 8520;
        l.loadBenefits = true;
    } else if (!earlier && other) {
        l.height = 9720;
        l.otherNoticeTop = 3375;
        l.computeTop = 3805;
        l.feeTop = 5815;
    }
    return l;
}

HbpsState toggleHbps(bool shown, int height) {
    // The window's height alone tells which layout is open: 9645 grows to 10995 and shrinks back
    // to it, while other heights grow to 10650 and come back as 9225. The 9645 must stay equal to
    // the height confinementLayout gives, or that layout would return to the wrong size.
    if (!shown) return height == 9645 ? HbpsState{10995, false, true} : HbpsState{10650, true, true};
    return shortHeight(height);
}

HbpsState shortHeight(int height) {
    return height == 10995 ? HbpsState{9645, false, false} : HbpsState{9225, true, false};
}

// ---- Save and prints -----------------------------------------------------------------------

QString computedLogText(bool computationExists, bool sameUser, bool refreshed, const QString& lastUserName) {
    if (!computationExists) return QStringLiteral("Computed!");
    if (sameUser)
        return QStringLiteral("Recompute ") +
               (refreshed ? QStringLiteral("with refreshing the Slashed Items")
                          : QStringLiteral("without refreshing the Slashed Items")) +
               QStringLiteral("!");
    return QStringLiteral("Recompute from the last computation of ") + lastUserName + QStringLiteral("!");
}

QString lateSubmissionCode(bool lateTicked, bool allow) {
    return lateTicked && allow ? QStringLiteral("2") : QStringLiteral("1");
}

QString operationClass(bool major, bool medium, bool minor) {
    // The largest class ticked wins; with none ticked the answer is empty, not "0".
    if (major) return QStringLiteral("3");
    if (medium) return QStringLiteral("2");
    if (minor) return QStringLiteral("1");
    return {};
}

bool accountIsNumber(const QString& accountNum) {
    bool ok = false;
    accountNum.trimmed().toDouble(&ok);
    return ok;
}

Part34Report part34Report(bool allowDistribute, const QString& site, bool distributed,
                          const QString& firstPackageId, bool packageTicked) {
    const bool kelv = site == QLatin1String("KELV");
    const bool four = firstPackageId.trimmed() == QLatin1String("4");
    // The tests run from the strongest down: without distribution nothing else matters, and at
    // KELV a distributed claim is settled before the package tick is looked at. So a distributed
    // KELV claim answers 61 even with the package ticked, unless its first package is "4".
    if (!allowDistribute) return {2, std::nullopt};
    if (kelv && distributed) return four ? Part34Report{2, 1} : Part34Report{61, std::nullopt};
    if (packageTicked) return {72, std::nullopt};
    if (kelv && four) return {2, 1};
    return {2, std::nullopt};
}

Part34Report part34ReportFirstGeneration(bool allowDistribute, bool distributed, bool packageTicked) {
    if (!allowDistribute) return {2, std::nullopt};
    if (distributed) return {61, std::nullopt};
    return {packageTicked ? 72 : 2, std::nullopt};
}

QString totalText(double amount) {
    return amount == 0 ? QString() : shared::formatNumber(amount, QStringLiteral("###,###,##0.00"));
}

bool billClosedInTime(const QDateTime& billingDate, const QDateTime& serverDate) {
    // A bill without a valid date counts as in time, and so does one dated exactly at the server's
    // time.
    if (!billingDate.isValid()) return true;
    return billingDate >= serverDate;
}

// ---- Out-patient differences ------------------------------------------------------------------

void applyOutPatientRuvFeeCaps(std::vector<FeeRow>& rows, double ruvFee, const QString& siteCode, bool keepFees) {
    // Unlike the in-patient caps, "QOR" passes over only the rows with an actual fee, and the tags
    // must be exactly "S" or "A". The pools may fall below zero here: with a ruvFee of 9000, two
    // surgeons billed at 12000 take 9000 each and leave -2000, so a surgeon without an actual fee
    // gets 0.00.
    const bool skipsBilled = siteCode == QLatin1String("QOR");
    const bool writesCaps = siteCode != QLatin1String("FENQAT");
    double surgeonPool = 16000;
    double anaesthetistPool = 5000;
    for (FeeRow& row : rows) {
        if (row.type.isEmpty() || row.name.isEmpty()) continue;
        const bool surgeon = row.type == QLatin1String("S");
        if (!surgeon && row.type != QLatin1String("A")) continue;
        double& pool = surgeon ? surgeonPool : anaesthetistPool;
        const double cap = surgeon ? ruvFee : 0.3 * ruvFee;
        const double actual = shared::leadingNumber(row.actual);
        const double medicare = shared::leadingNumber(row.medicare);
        // Kept: a fee within its ceiling stays as the row holds it.
        const auto kept = [&](double ceiling) { return keepFees && !row.fresh && medicare > 0 && medicare <= ceiling; };
        if (actual > 0) {
            if (skipsBilled) continue;
            // A row held above what is left of its pool keeps its share and pays it from the pool
            // all the same, so that caps run again over the fees they wrote give the same fees.
            if (medicare > pool) {
                pool -= medicare;
                continue;
            }
            if (actual >= cap) {
                // A standing share is overwritten with the cap unless it is kept, whereas the
                // in-patient caps fill in only an empty one.
                if (writesCaps && !kept(cap)) row.medicare = shared::formatNumber(cap, QStringLiteral("##########0.00"));
                pool -= cap;
            } else {
                if (!kept(actual)) row.medicare = row.actual;
                pool -= actual;
            }
        } else {
            // A pool that earlier rows overdrew gives nothing, never a negative share.
            const double ceiling = std::max(0.0, std::min(cap, pool));
            // The row draws nothing from its pool, so two rows without an actual fee can both be
            // given the same remainder.
            if (!kept(ceiling)) row.medicare = shared::formatNumber(ceiling, QStringLiteral("########0.00"));
        }
    }
}

const std::vector<std::pair<QString, QString>>& firstGenerationDoctorMenuItems() {
    static const std::vector<std::pair<QString, QString>> items = [] {
        std::vector<std::pair<QString, QString>> out;
        // Keeps the blank entry and the kinds P, S and A, alone or with a digit. "PR" falls out
        // because its second character is a letter, and the cardiologists because C is not among
        // the kinds.
        for (const auto& item : doctorMenuItems())
            if (item.first.isEmpty() ||
                (item.first.size() <= 2 && QStringLiteral("PSA").contains(item.first.at(0)) &&
                 (item.first.size() == 1 || item.first.at(1).isDigit())))
                out.push_back(item);
        return out;
    }();
    return items;
}

const std::vector<std::pair<QString, QString>>& outPatientDoctorMenuItems() {
    static const std::vector<std::pair<QString, QString>> items = [] {
        static const QStringList kept{"",   "P",  "S",  "C",   "A",  "P2",  "S2", "C2",
                                      "A2", "RT", "PR", "ECG", "RR", "ROD", "2D"};
        std::vector<std::pair<QString, QString>> out;
        // The order comes from the full menu; the list above only says which entries stay.
        for (const auto& item : doctorMenuItems())
            if (kept.contains(item.first)) out.push_back(item);
        return out;
    }();
    return items;
}

TagDecision decideOutPatientTag(const QString& itemTag, const QString& rowTag,
                                const std::function<bool(const QString&)>& elsewhere) {
    if (itemTag.isEmpty()) return {true, {}};
    static const QHash<QString, QString> seconds{
        {QStringLiteral("P2"), QStringLiteral("Physician is still available!")},
        {QStringLiteral("S2"), QStringLiteral("Surgeon is still available!")},
        {QStringLiteral("C2"), QStringLiteral("Cardiologist is still available!")},
        {QStringLiteral("A2"), QStringLiteral("Anesthesiologist is still available!")},
    };
    if (seconds.contains(itemTag)) {
        const QString first = itemTag.left(1);
        // A second is accepted when the first of its kind stands on another row, this row is not
        // that first, and the second is on no other row. For "A2" this includes the row's own tag,
        // which the in-patient rule leaves out for anaesthetists.
        if (rowTag != first && elsewhere(first) && !elsewhere(itemTag)) return {true, {}};
        return {false, seconds.value(itemTag)};
    }
    if (!elsewhere(itemTag)) return {true, {}};
    const bool kind = itemTag.size() == 1 && QStringLiteral("PSCA").contains(itemTag);
    return {false, kind ? QStringLiteral("This item is already tag!")
                        : QStringLiteral("This item is already tagged!")};
}

}  // namespace computation

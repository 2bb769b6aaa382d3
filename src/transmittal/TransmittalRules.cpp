#include "TransmittalRules.h"

#include "platform/db/ClaimPeople.h"
#include "platform/db/TransmittalCategory.h"

namespace transmittal {

namespace {

bool isSite(const QString& site, const char* code) { return site == QLatin1String(code); }

// A stored counter as a whole number; false when it is Null or not a whole number.
bool counterValue(const db::Value& value, qint64* number) {
    if (value.isNull()) return false;
    bool ok = false;
    const QString text = value.toText().trimmed();
    *number = text.toLongLong(&ok);
    if (!ok) {
        // A counter stored as a number with decimals ("125.0") still counts by its whole part.
        const double d = text.toDouble(&ok);
        if (!ok || d < 0) return false;
        *number = static_cast<qint64>(d);
    }
    return *number >= 0;
}

}  // namespace

bool isCaseTypeSite(const QString& site) { return isSite(site, "ZURB") || isSite(site, "YEV"); }

int patientType(const TransmittalKind& kind) {
    switch (kind.patientOption) {
        case 1:
            return 2;
        case 2:
            return 3;
        case 3:
            return 4;
        default:
            return 1;
    }
}

QString batchTypeLetter(const TransmittalKind& kind) {
    if (kind.direct) return QStringLiteral("D");
    switch (kind.batchOption) {
        case 0:
            return QStringLiteral("H");
        case 1:
            return QStringLiteral("C");
        case 2:
            return QStringLiteral("R");
        case 4:
            return QStringLiteral("T");
        default:
            return QStringLiteral("O");
    }
}

QString generationBatchLetter(const TransmittalKind& kind) {
    if (kind.patientOption < 0 || kind.patientOption > 2) return QStringLiteral("O");
    return batchTypeLetter(kind);
}

QString memberSubType(const TransmittalKind& kind) {
    if (isCaseTypeSite(kind.site)) return {};
    const QString type = kind.typeText.trimmed();
    if (type != QLatin1String("SSS") && type != QLatin1String("GSIS")) return {};
    if (kind.subTypeOption < 0 || kind.subTypeOption > 2) return {};
    return db::transmittalCategoryCode(kind.subTypeOption, type);
}

QString memberTypeNumber(const TransmittalKind& kind) { return QString::number(kind.typeIndex + 1); }

std::optional<NumberDraw> drawNumber(const TransmittalKind& kind, const CounterRow& counters, int serverYear,
                                     QString* error) {
    const auto bad = [&](const char* column) {
        if (error)
            *error = QStringLiteral(
                         "The transmittal counter Medicare..tbMedIndexNumber.%1 holds no whole "
                         "number; no transmittal number can be given.")
                         .arg(QLatin1String(column));
        return std::nullopt;
    };
    if (isSite(kind.site, "DORQA")) {
        qint64 sequence = 0;
        qint64 year = 0;
        if (!counterValue(counters.Sequence, &sequence)) return bad("Sequence");
        NumberDraw draw;
        // The number carries the year it is given in: after a change of year the stored year is
        // brought up to the server's and the number takes that year.
        if (!counterValue(counters.YearNow, &year) || year != serverYear)
            draw.yearNow = QString::number(serverYear);
        draw.number = QStringLiteral("%1-%2").arg(serverYear).arg(sequence + 1);
        draw.column = QStringLiteral("Sequence");
        draw.advancedTo = QString::number(sequence + 1);
        return draw;
    }
    const db::Value* counter = nullptr;
    const char* column = nullptr;
    if (isSite(kind.site, "VOQT-Revised")) {
        if (kind.transType == 1) {
            counter = kind.refiled ? &counters.RefiledNumFFS : &counters.TransNumFFS;
            column = kind.refiled ? "RefiledNumFFS" : "TransNumFFS";
        } else if (kind.transType == 2) {
            counter = kind.refiled ? &counters.RefiledNumCaseRate : &counters.TransNumCaseRate;
            column = kind.refiled ? "RefiledNumCaseRate" : "TransNumCaseRate";
        } else {
            return std::nullopt;
        }
    } else {
        counter = kind.refiled ? &counters.RefiledNum : &counters.TransNum;
        column = kind.refiled ? "RefiledNum" : "TransNum";
    }
    qint64 n = 0;
    if (!counterValue(*counter, &n)) return bad(column);
    NumberDraw draw;
    draw.number = counter->toText().trimmed();
    draw.column = QLatin1String(column);
    draw.advancedTo = QString::number(n + 1);
    return draw;
}

int letterCount(int patientOption, const QStringList& idNums) {
    int count = 0;
    for (const QString& id : idNums) {
        if (id.trimmed().isEmpty()) continue;
        if (patientOption == 1 && !isNumericIdNum(id)) continue;
        if (patientOption == 2 && isNumericIdNum(id)) continue;
        ++count;
    }
    return count;
}

QString captionName(bool outright, const QString& firstIdNum) {
    if (outright) return QStringLiteral("Outright Deduction");
    return isNumericIdNum(firstIdNum) ? QString() : QStringLiteral("OUTPATIENT");
}

ListChoice listAfterAdd(bool admittedBeforeCaseRates, const QString& packageId, const QString& caseType,
                        bool allCaseRateSelected) {
    using O = ListChoice::Option;
    if (admittedBeforeCaseRates)
        return !db::holdsCaseRate(packageId) ? ListChoice{1, O::FeeForService} : ListChoice{2, O::CaseRate};
    if (allCaseRateSelected) return {3, O::AllCaseRate};
    // A claim without a package is no medical case rate, whatever case type package 1 carries.
    if (caseType.trimmed() == QLatin1String("1") && db::holdsCaseRate(packageId)) return {0, O::Medical};
    return {1, O::Procedural};
}

bool workListTakes(const QString& site, const QString& trackingNumber, bool hemo) {
    return trackingNumber.trimmed().isEmpty() && !(isSite(site, "ZURB") && hemo);
}

QString workListCondition(const QString& site, int mode, int memberTypeNumber, bool transTypeView) {
    // A claim waits without a case rate when it names no package, whatever the catalogue's row of
    // package 1 says its case type is.
    const QString noPackage = db::noPackageSql(QStringLiteral("PackageID"));
    const QString package = db::packageChosenSql(QStringLiteral("PackageID"));
    static const QString rest = QStringLiteral(
        " AND trim(ifnull(TrackingNumber, '')) = '' AND claimMemberType(MemberType) = ?1 AND isRefiled = ?2");
    const bool zurbNoPackage = isSite(site, "ZURB") && memberTypeNumber == 3;
    QString head;
    if (transTypeView && (mode == 1 || zurbNoPackage))
        head = noPackage;
    else if (transTypeView && mode == 2)
        head = package;
    else if (!transTypeView && isSite(site, "ZURB") && (zurbNoPackage || mode == 1))
        head = noPackage;
    else if (mode == 0)
        // The medical case-rate list; also where ZURB's and the fee-for-service views' own rules
        // leave the list open.
        head = QStringLiteral("ifnull(Casetype, '1') = '1' AND ") + package;
    else if (mode == 1)
        // Procedural claims, and claims without a package, which the list after an addition sends here.
        head = QStringLiteral("(ifnull(Casetype, '1') <> '1' OR %1)").arg(noPackage);
    // "All Case Rate" lists every claim waiting for the type.
    QString condition = (head.isEmpty() ? QStringLiteral("1 = 1") : head) + rest;
    if (isSite(site, "ZURB")) condition += QStringLiteral(" AND ishemo = 0");
    return condition;
}

QList<QDate> qualityObjectiveMonths(const QDate& start, const QDate& end) {
    QList<QDate> months;
    const QDate last(end.year(), end.month(), 1);
    for (QDate m(start.year(), start.month(), 1); m.isValid() && m <= last; m = m.addMonths(1)) months << m;
    return months;
}

}  // namespace transmittal

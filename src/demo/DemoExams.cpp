// The demo's examinations: the laboratory, imaging and emergency-room items of the bills named in
// the billing department's exam listing, and the results the sections reported for most of them.

#include <QStringList>

#include "DemoHospital.h"
#include "DemoRandom.h"
#include "platform/db/Connection.h"

namespace demo {

namespace {

struct DemoExam {
    const char* revenue;
    const char* item;
    const char* description;
    const char* usual;    // the result most patients get
    const char* unusual;  // the result of the others
};

// The items the demo bills (DemoHospital.cpp) that are examinations.
const DemoExam kDemoExams[] = {
    {"LB", "201", "COMPLETE BLOOD COUNT", "Hgb 132 g/L, Hct 0.40, WBC 7.8 x10^9/L, platelets 245 x10^9/L",
     "Hgb 98 g/L (low), WBC 14.6 x10^9/L (high), platelets 160 x10^9/L"},
    {"LB", "202", "URINALYSIS", "Yellow, clear; pH 6.0; protein and sugar negative; WBC 0-2/hpf",
     "Turbid; protein +1; WBC 20-25/hpf; bacteria many"},
    {"LB", "203", "FECALYSIS", "Brown, formed; no ova or parasites seen",
     "Mucoid; pus cells 8-10/hpf; E. histolytica cysts seen"},
    {"LB", "204", "FASTING BLOOD SUGAR", "5.2 mmol/L (normal 3.9-6.1)", "8.9 mmol/L (high)"},
    {"LB", "205", "SERUM CREATININE", "88 umol/L (normal 53-115)", "312 umol/L (high)"},
    {"LB", "206", "BLOOD UREA NITROGEN", "5.1 mmol/L (normal 2.5-7.1)", "14.8 mmol/L (high)"},
    {"LB", "207", "SERUM ELECTROLYTES (NA, K)", "Na 139 mmol/L, K 4.1 mmol/L",
     "Na 129 mmol/L (low), K 3.1 mmol/L (low)"},
    {"LB", "208", "LIPID PROFILE", "Total cholesterol 4.6 mmol/L, LDL 2.7, HDL 1.3, triglycerides 1.2",
     "Total cholesterol 6.8 mmol/L (high), LDL 4.6 (high), HDL 0.9, triglycerides 2.6 (high)"},
    {"LB", "209", "DENGUE NS1 ANTIGEN", "Negative", "Positive"},
    {"LB", "210", "HBA1C", "5.4 %", "8.1 % (high)"},
    {"LB", "211", "SGPT / SGOT", "SGPT 24 U/L, SGOT 28 U/L", "SGPT 118 U/L (high), SGOT 96 U/L (high)"},
    {"XR", "301", "CHEST X-RAY PA", "No active lung infiltrates. Heart not enlarged.",
     "Pneumonia, right lower lobe."},
    {"XR", "302", "WHOLE ABDOMINAL ULTRASOUND", "Normal sonographic study of the whole abdomen.",
     "Cholelithiasis; otherwise normal study."},
    {"XR", "303", "CT SCAN, CRANIAL, PLAIN", "No intracranial hemorrhage or mass.",
     "Small lacunar infarct, left basal ganglia."},
    {"XR", "304", "PLAIN ABDOMEN X-RAY", "Nonspecific bowel gas pattern.",
     "Dilated small bowel loops with air-fluid levels."},
    {"ER", "601", "EMERGENCY ROOM EXAMINATION", "Seen and examined; stable for admission or discharge.",
     "Seen and examined; referred to the specialist on duty."},
};

}  // namespace

void writeDemoExams(db::Connection& conn, const DemoOptions& options) {
    Rng rng(options.seed + 20112u);
    const QString where = QStringLiteral("demo examinations");
    const int salt = rng.between(1, 97);
    // The examinations as rows of a table the statements below join, every text bound.
    QStringList rows;
    db::Params exams;
    for (const DemoExam& e : kDemoExams) {
        rows << QStringLiteral("(?, ?, ?, ?, ?)");
        exams.insert(exams.end(), {e.revenue, e.item, e.description, e.usual, e.unusual});
    }
    const QString examTable =
        QStringLiteral("WITH E (RevenueID, ItemID, Description, Usual, Unusual) AS (VALUES %1) ")
            .arg(rows.join(QStringLiteral(", ")));

    // The listing may hold an item already, with the insurer's class the allocation gave it: only
    // its name is added. A new laboratory item is of the insurer's "others".
    conn.execute(
        examTable +
            QStringLiteral("INSERT INTO Billing.tbBillExamListing (ItemID, RevenueID, Description, "
                           "NM_MedicareType) SELECT ItemID, RevenueID, Description, CASE WHEN RevenueID "
                           "= 'LB' THEN '3' END FROM E WHERE true ON CONFLICT (RevenueID, ItemID) DO "
                           "UPDATE SET Description = excluded.Description"),
        exams, where);
    // Results for the examinations billed before today, but for one in six; one in four of them
    // out of the usual.
    db::Params params = exams;
    params.insert(params.end(), {salt, options.today.toString(QStringLiteral("yyyy-MM-dd")), salt});
    for (const char* bill : {"tbBillDailyBill", "tbBillOPDailyOut"})
        conn.execute(
            examTable + QStringLiteral("INSERT INTO Patient_Data.tbPatientExamResult (IDNum, RefNum, "
                                       "RevenueID, ItemID, ResultDate, Result) SELECT B.IDNum, "
                                       "B.RefNum, B.RevenueID, B.ItemID, B.TransDate, CASE WHEN "
                                       "(B.rowid + ?) % 4 = 0 THEN E.Unusual ELSE E.Usual END "
                                       "FROM Billing.%1 B JOIN E ON E.RevenueID = B.RevenueID AND "
                                       "E.ItemID = B.ItemID WHERE ifnull(B.Amount, 0) >= 0 AND "
                                       "date(B.TransDate) < ? AND (B.rowid + ?) % 6 <> 0")
                            .arg(QLatin1String(bill)),
            params, where);
}

}  // namespace demo

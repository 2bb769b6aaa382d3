#!/usr/bin/env python3
"""Writes the claim Form II and blank claim-form templates into reports/.

Every Form II template declares the same 200 parameters in the same order: the print fills them
by position. A printed template draws the whole form (boxes, captions and values); a pre-printed
one prints only the values, each where the printed template of its generation draws its box.
Run it from the top of the repository after changing the layout below.
"""
import os
import sys
from xml.sax.saxutils import escape

OUT = sys.argv[1] if len(sys.argv) > 1 else "reports"

NAMES = {
    1: "HospitalAccreditationNo", 2: "HospitalCategory", 3: "HospitalName", 4: "HospitalStreet",
    5: "HospitalBarangay", 6: "HospitalMunicipality", 7: "HospitalProvince", 8: "HospitalZipCode",
    9: "MemberLastName", 10: "MemberFirstName", 11: "MemberMiddleName", 12: "MemberNumber",
    13: "MemberStreet", 14: "MemberBarangay", 15: "MemberTown", 16: "MemberProvince", 17: "MemberZipCode",
    18: "PatientLastName", 19: "PatientFirstName", 20: "PatientMiddleName", 21: "PatientAge", 22: "PatientSex",
    23: "AdmittingDiagnosis", 24: "AdmissionDate", 25: "DischargeDate", 26: "AdmissionTime",
    27: "DischargeTime", 28: "ConfinementDays", 29: "DateOfDeath",
    30: "ActualRoomBoard", 31: "ActualDrugs", 32: "ActualOthers", 33: "ActualOR", 34: "ActualOutside",
    35: "HospitalClaimRoomBoard", 36: "HospitalClaimDrugs", 37: "HospitalClaimOthers", 38: "HospitalClaimOR",
    39: "HospitalClaimOutside", 40: "PatientClaimRoomBoard", 41: "PatientClaimDrugs", 42: "PatientClaimOthers",
    43: "PatientClaimOR", 44: "PatientClaimOutside", 45: "ActualTotal", 46: "HospitalClaimTotal",
    47: "PatientClaimTotal", 48: "SignatoryName", 49: "DateSigned", 50: "SignatoryPosition",
    51: "FinalDiagnoses", 52: "CaseType",
    53: "PhysicianName", 54: "PhysicianIdentity2", 55: "PhysicianIdentity1", 56: "PhysicianServices",
    57: "PhysicianActualPF", 58: "PhysicianInsurerPF", 59: "PhysicianPatientPF",
    60: "SurgeonName", 61: "SurgeonIdentity2", 62: "SurgeonIdentity1", 63: "SurgeonServices",
    64: "SurgeonActualPF", 65: "SurgeonInsurerPF", 66: "SurgeonPatientPF",
    67: "AnesthesiologistName", 68: "AnesthesiologistIdentity2", 69: "AnesthesiologistIdentity1",
    70: "AnesthesiologistServices", 71: "AnesthesiologistActualPF", 72: "AnesthesiologistInsurerPF",
    73: "AnesthesiologistPatientPF",
    84: "MaternityMark", 85: "HospitalClaim", 86: "ClaimNumber", 87: "Diagnosis6", 88: "Diagnosis7",
    89: "ICD6", 90: "ICD7", 91: "DiagnosisCount", 92: "Membership", 93: "OperationDateOrCashMeds",
    94: "SheetNumber", 95: "ClaimRVS", 96: "IllnessCode", 97: "RoomClassOrInitials", 98: "PatientBirthDate",
    99: "SurgeonDatePerformed", 100: "AnesthesiologistDatePerformed",
    101: "CardiologistName", 102: "CardiologistPHICNo", 103: "CardiologistServices",
    104: "CardiologistActualPF", 105: "CardiologistInsurerPF", 106: "CardiologistPatientPF",
    107: "CardiologistDatePerformed", 108: "PackageOrPageNumber", 109: "TrackingBarcode",
    194: "FirstCaseRate", 195: "SecondCaseRate", 196: "PageNumber",
}
for i in range(5):
    NAMES[74 + i] = "Diagnosis%d" % (i + 1)
    NAMES[79 + i] = "ICD%d" % (i + 1)
CONF = ["PatientDisposition", "PatientReferred", "ReferralHCI", "ReferralAddress", "ReferralReason",
        "AccommodationType", "HemodialysisFlag", "PeritonealDialysisFlag", "RadiotherapyLINACFlag",
        "RadiotherapyCobaltFlag", "BloodTransfusionFlag", "BrachytherapyFlag", "ChemotherapyFlag",
        "DebridementFlag", "HemodialysisDates", "PeritonealDialysisDates", "RadiotherapyLINACDates",
        "RadiotherapyCobaltDates", "BloodTransfusionDates", "BrachytherapyDates", "ChemotherapyDates",
        "DebridementDates", "ZBenefitCode", "AnimalBiteDay0", "AnimalBiteDay3", "AnimalBiteDay7",
        "AnimalBiteRIG", "AnimalBiteOthers", "NewbornDrying", "NewbornSkinToSkin", "NewbornCordClamping",
        "NewbornEyeProphylaxis", "NewbornWeighing", "NewbornVitaminK", "NewbornBCG", "NewbornBreastfeeding",
        "NewbornHepatitisB", "TBDotsPackage", "NewbornCarePackage", "LaboratoryNumber", "MaternityCheckUp1",
        "MaternityCheckUp2", "MaternityCheckUp3", "MaternityCheckUp4"]
for i, n in enumerate(CONF):
    NAMES[110 + i] = n
for i in range(9):
    NAMES[154 + i] = "Laterality%d" % (i + 1)
    NAMES[164 + i] = "RelatedOperation%d" % (i + 1)
    NAMES[174 + i] = "DiagnosisRVS%d" % (i + 1)
    NAMES[184 + i] = "DateOfOperation%d" % (i + 1)
for p in (163, 173, 183, 193):
    NAMES[p] = "Slot10_%d" % p
NAMES[197], NAMES[198], NAMES[199], NAMES[200] = "Diagnosis8", "Diagnosis9", "ICD8", "ICD9"
assert sorted(NAMES) == list(range(1, 201)), [p for p in range(1, 201) if p not in NAMES]


def kinds(generation):
    k = {p: "text" for p in range(1, 201)}
    k[91] = "number"
    if generation == 2:
        for p in (108, 113, 117, 119):
            k[p] = "boolean"
    if generation == 3:
        for p in (111,) + tuple(range(116, 124)):
            k[p] = "boolean"
    return k


def pname(p):
    return "@" + NAMES[p]


class Form:
    def __init__(self, printed):
        self.printed = printed
        self.items = []

    def add(self, xml):
        self.items.append(xml)

    def title(self, x, y, w, text, size=9):
        if self.printed:
            self.add('<text x="%smm" y="%smm" width="%smm" height="5mm" size="%s" bold="true">%s</text>'
                     % (x, y, w, size, escape(text)))

    def cell(self, pos, label, x, y, w, h=8, flag=False, align=None, mark93=False):
        if self.printed:
            self.add('<box x="%smm" y="%smm" width="%smm" height="%smm" border="0.5"/>' % (x, y, w, h))
            self.add('<text x="%smm" y="%smm" width="%smm" height="3mm" size="5.5" color="#404040">%s</text>'
                     % (x + 0.8, y + 0.4, w - 1.6, escape(label)))
        vy = y + (h - 4.2 if h >= 7 else 0.6)
        a = ' align="%s"' % align if align else ""
        if mark93:
            self.add('<formula x="%smm" y="%smm" width="%smm" height="4mm" size="8">'
                     'IIf({?%s} = "True", "Cash medicines", IIf({?%s} = "False", "", {?%s}))</formula>'
                     % (x + 1, vy, w - 2, pname(pos), pname(pos), pname(pos)))
        elif flag:
            self.add('<formula x="%smm" y="%smm" width="%smm" height="4mm" size="8" bold="true"%s>'
                     'IIf(UpperCase(ToText({?%s})) = "TRUE", "X", "")</formula>' % (x + 1, vy, w - 2, a, pname(pos)))
        else:
            self.add('<field x="%smm" y="%smm" width="%smm" height="4mm" size="8"%s name="?%s"/>'
                     % (x + 1, vy, w - 2, a, pname(pos)))

    def line(self, x, y, x2, y2):
        if self.printed:
            self.add('<line x="%smm" y="%smm" x2="%smm" y2="%smm" width="0.8"/>' % (x, y, x2, y2))


def common(f, generation, new_format, heading):
    W = 204
    if f.printed:
        # The heading leaves the top right corner to the tracking-number barcode.
        f.add('<text x="0mm" y="0mm" width="136mm" height="6mm" size="12" bold="true">%s</text>'
              % escape(heading))
        f.add('<text x="0mm" y="6mm" width="136mm" height="4mm" size="7">'
              'DodaRuzude Health Insurance Corporation - to be filled out by the hospital</text>')
    # Part I: the hospital.
    f.title(0, 12, 120, "PART I - HOSPITAL")
    f.cell(1, "Accreditation No.", 0, 17, 40)
    f.cell(2, "Category", 40, 17, 20)
    f.cell(3, "Name of Hospital", 60, 17, 144)
    f.cell(4, "Street", 0, 25, 50)
    f.cell(5, "Barangay", 50, 25, 40)
    f.cell(6, "Municipality/City", 90, 25, 44)
    f.cell(7, "Province", 134, 25, 44)
    f.cell(8, "Zip Code", 178, 25, 26)
    # Part II: member and patient.
    f.title(0, 34, 120, "PART II - MEMBER AND PATIENT")
    f.cell(9, "Member: Last Name", 0, 39, 50)
    f.cell(10, "First Name", 50, 39, 50)
    f.cell(11, "Middle Name", 100, 39, 40)
    f.cell(12, "Member Number", 140, 39, 64)
    f.cell(13, "Street", 0, 47, 50)
    f.cell(14, "Barangay", 50, 47, 40)
    f.cell(15, "Town", 90, 47, 44)
    f.cell(16, "Province", 134, 47, 44)
    f.cell(17, "Zip Code", 178, 47, 26)
    f.cell(18, "Patient: Last Name", 0, 55, 50)
    f.cell(19, "First Name", 50, 55, 50)
    f.cell(20, "Middle Name", 100, 55, 40)
    f.cell(21, "Age", 140, 55, 16)
    f.cell(22, "Sex", 156, 55, 12)
    if new_format:
        f.cell(92, "Membership", 168, 55, 36)
    # Confinement.
    f.cell(23, "Admitting Diagnosis", 0, 63, 204, 12)
    f.cell(24, "Date Admitted", 0, 75, 30)
    f.cell(26, "Time", 30, 75, 22)
    f.cell(25, "Date Discharged", 52, 75, 30)
    f.cell(27, "Time", 82, 75, 22)
    f.cell(28, "Days", 104, 75, 16, align="right")
    f.cell(29, "Date of Death", 120, 75, 30)
    if new_format:
        f.cell(52, "Case Type", 150, 75, 18)
        f.cell(86, "Claim No.", 168, 75, 36)
    # Charges.
    f.title(0, 85, 120, "HOSPITAL CHARGES")
    cats = ["a. Room and Board", "b. Drugs & Medicines", "c. Xray/Lab/Others", "d. O.R. Fee",
            "e. Meds bought & Lab performed outside hosp. during conf'nt"]
    y0 = 90
    if f.printed:
        for i, head in enumerate(["Actual Charges", "Hospital Claim", "Patient Claim"]):
            f.add('<text x="%smm" y="%smm" width="40mm" height="4mm" size="7" bold="true" align="right">%s</text>'
                  % (82 + i * 40, y0, head))
    for i, cat in enumerate(cats):
        y = y0 + 5 + i * 6
        if f.printed:
            f.add('<text x="0mm" y="%smm" width="80mm" height="4mm" size="7">%s</text>' % (y + 1, escape(cat)))
        for j, base in enumerate((30, 35, 40)):
            f.add('<field x="%smm" y="%smm" width="38mm" height="4mm" size="8" align="right" name="?%s"/>'
                  % (84 + j * 40, y + 1, pname(base + i)))
        f.line(0, y + 5.5, 204, y + 5.5)
    y = y0 + 5 + 5 * 6
    if f.printed:
        f.add('<text x="0mm" y="%smm" width="80mm" height="4mm" size="8" bold="true">TOTAL</text>' % (y + 1))
    for j, p in enumerate((45, 46, 47)):
        f.add('<field x="%smm" y="%smm" width="38mm" height="4mm" size="8" bold="true" align="right" name="?%s"/>'
              % (84 + j * 40, y + 1, pname(p)))
    # Doctors.
    f.title(0, 133, 150, "PART III - PROFESSIONAL FEES")
    y = 138
    for title, first, date_pos in (("Physician", 53, None), ("Surgeon", 60, 99), ("Anesthesiologist", 67, 100)):
        f.cell(first, title, 0, y, 52)
        f.cell(first + 1, "Identification", 52, y, 26)
        f.cell(first + 2, "Accreditation No.", 78, y, 26)
        f.cell(first + 3, "Services Performed", 104, y, 40)
        f.cell(first + 4, "Actual PF", 144, y, 20, align="right")
        f.cell(first + 5, "Insurer PF", 164, y, 20, align="right")
        f.cell(first + 6, "Patient PF", 184, y, 20, align="right")
        y += 8
        if date_pos:
            f.cell(date_pos, "Date Performed", 104, y, 40)
            if title == "Surgeon":
                # The surgeon's operation date, or where the hospital allows it the cash-medicines mark.
                f.cell(93, "Operation Date / Cash Medicines", 144, y, 60, mark93=True)
            y += 8
    if generation == 2:
        f.cell(101, "Cardiologist", 0, y, 52)
        f.cell(102, "PHIC No.", 52, y, 26)
        f.cell(107, "Date Performed", 78, y, 26)
        f.cell(103, "Services Performed", 104, y, 40)
        f.cell(104, "Actual PF", 144, y, 20, align="right")
        f.cell(105, "Insurer PF", 164, y, 20, align="right")
        f.cell(106, "Patient PF", 184, y, 20, align="right")
    # The case-rate form needs the whole page for its confinement block: its diagnoses follow the
    # doctors at once. The older forms keep their places, where their pre-printed twins print.
    y = y + 2 if generation == 3 else 196
    # Diagnoses.
    f.title(0, y, 150, "FINAL DIAGNOSES")
    y += 5
    if not new_format:
        f.cell(51, "Final Diagnoses", 0, y, 204, 24)
        y += 26
    else:
        rows = [(74, 79), (75, 80), (76, 81), (77, 82), (78, 83), (87, 89), (88, 90)]
        if generation == 3:
            rows += [(197, 199), (198, 200)]
        for i, (d, icd) in enumerate(rows):
            f.cell(d, "Diagnosis %d" % (i + 1), 0, y, 104 if generation == 3 else 150, 7)
            f.cell(icd, "ICD-10", 104 if generation == 3 else 150, y, 24 if generation == 3 else 54, 7)
            if generation == 3:
                f.cell(154 + i, "Side", 128, y, 10, 7)
                f.cell(164 + i, "Related Operation", 138, y, 26, 7)
                f.cell(174 + i, "RVS", 164, y, 16, 7)
                f.cell(184 + i, "Date of Operation", 180, y, 24, 7)
            y += 7
        f.cell(91, "No. of Diagnoses", 0, y, 30)
        f.cell(95, "RVS", 30, y, 30)
        f.cell(96, "Illness Code", 60, y, 30)
        f.cell(97, "Room Class / Clerk", 90, y, 30)
        f.cell(98, "Birth Date", 120, y, 30)
        if generation == 3:
            f.cell(194, "First Case Rate", 150, y, 27)
            f.cell(195, "Second Case Rate", 177, y, 27)
        elif generation == 2:
            f.cell(108, "With Package", 150, y, 27, flag=True)
        y += 9
    if generation == 3:
        f.title(0, y, 150, "CONFINEMENT INFORMATION")
        y += 5
        f.cell(110, "Patient Disposition", 0, y, 40)
        f.cell(111, "Referred", 40, y, 14, flag=True)
        f.cell(112, "Referral Institution", 54, y, 50)
        f.cell(113, "Address", 104, y, 50)
        f.cell(114, "Reason", 154, y, 50)
        y += 8
        f.cell(115, "Accommodation", 0, y, 40)
        labels = ["Hemodialysis", "Peritoneal", "LINAC", "Cobalt", "Transfusion", "Brachy", "Chemo",
                  "Debridement"]
        for i, lab in enumerate(labels):
            f.cell(116 + i, lab, 40 + i * 20.5, y, 20.5, flag=True)
        y += 8
        for i, lab in enumerate(labels):
            f.cell(124 + i, lab + " dates", (i % 4) * 51, y + (i // 4) * 8, 51)
        y += 16
        # The animal-bite doses and the check-ups: each box holds a whole date, mm-dd-yyyy.
        f.cell(132, "Z-Benefit", 0, y, 18)
        for i, lab in enumerate(["day 0", "day 3", "day 7", "RIG", "others"]):
            f.cell(133 + i, "Bite, " + lab, 18 + i * 20, y, 20)
        for i in range(4):
            f.cell(150 + i, "Check-up %d" % (i + 1), 118 + i * 21.5, y, 21.5)
        y += 8
        for i in range(9):
            f.cell(138 + i, "Newborn %d" % (i + 1), i * 22.6, y, 22.6)
        y += 8
        f.cell(147, "TB-DOTS", 0, y, 50)
        f.cell(148, "Newborn Care", 50, y, 50)
        f.cell(149, "Laboratory No.", 100, y, 50)
        f.cell(196, "Page", 150, y, 54)
        y += 9
    # Certification: on the case-rate form its one line gets only the room it needs.
    y = max(y, 300)
    line = 5 if generation == 3 else 8
    if f.printed:
        f.add('<text x="0mm" y="%smm" width="204mm" height="%smm" size="6.5" canGrow="true">I certify that the '
              'services and charges shown above were rendered to the patient and are true and correct.</text>'
              % (y, line))
    y += line
    f.cell(48, "Signature over printed name", 0, y, 80, 10)
    f.cell(50, "Official Capacity", 80, y, 60, 10)
    f.cell(49, "Date Signed", 140, y, 30, 10)
    f.cell(85, "Hosp. Claim", 170, y, 16, 10)
    f.cell(94, "Sheet", 186, y, 18, 10)
    f.cell(84, "Maternity", 170, y + 10, 34, 8)
    bottom = y + 18
    if generation >= 2:
        # The tracking number, printed when the clerk asks for it.
        f.add('<barcode x="140mm" y="0mm" width="64mm" height="11mm" value="Mid({?%s}, 2, Len({?%s}) - 3)" '
              'suppress="not {@Options} or Len({?%s}) &lt; 4"/>' % (pname(109), pname(109), pname(109)))
    return bottom


def write(name, title, generation, new_format, printed):
    f = Form(printed)
    bottom = common(f, generation, new_format, title)
    # Legal paper is 215.9mm by 355.6mm: the 204mm form leaves 5.9mm at either side, and 6mm at the
    # top and the bottom leave 343.6mm for the whole form, which prints on one page.
    assert bottom <= 343.6, (name, bottom)
    k = kinds(generation)
    params = "\n".join('    <parameter name="%s" type="%s"/>' % (pname(p), k[p]) for p in range(1, 201))
    body = "\n    ".join(f.items)
    what = "printed" if printed else "pre-printed: the values only, on the form's own fields"
    text = f'''<?xml version="1.0" encoding="UTF-8"?>
<!-- {escape(title)}, {what}. Parameters in the print's order. -->
<report title="{escape(title)}" font="DejaVu Sans" size="8">
  <page size="Legal" orientation="portrait" margins="6mm 5.9mm"/>
  <parameters>
{params}
  </parameters>
  <formulas>
    <formula name="Options">false</formula>
  </formulas>
  <reportHeader height="{bottom}mm">
    {body}
  </reportHeader>
</report>
'''
    with open(os.path.join(OUT, name), "w") as out:
        out.write(text)


FORMS = [
    ("NewClaim.rpt", "CLAIM FORM II (standard format)", 1, False, True),
    ("NewClaim_Old.rpt", "CLAIM FORM II (pre-printed)", 1, False, False),
    ("NewClaimWithICD.rpt", "CLAIM FORM II", 1, True, True),
    ("NewClaimWithICD_PrePrinted.rpt", "CLAIM FORM II", 1, True, False),
    ("NewClaimMaternity.rpt", "CLAIM FORM II - MATERNITY CARE PACKAGE", 1, True, True),
    ("NewClaimMaternity_Preprinted.rpt", "CLAIM FORM II - MATERNITY CARE PACKAGE", 1, True, False),
    ("NewClaimTBDots.rpt", "CLAIM FORM II - TB-DOTS", 1, True, True),
    ("NewClaimTBDotsPreprinted.rpt", "CLAIM FORM II - TB-DOTS", 1, True, False),
    ("NewClaimForm2.rpt", "CLAIM FORM 2 (page 1)", 2, True, True),
    ("NewClaimForm2_Preprinted.rpt", "CLAIM FORM 2 (page 1)", 2, True, False),
    ("NewClaimForm2_2.rpt", "CLAIM FORM 2 (page 2)", 2, True, True),
    ("NewClaimForm2_Preprinted_3.rpt", "CLAIM FORM 2 (page 2)", 2, True, False),
    ("NewClaimForm2_3.rpt", "CLAIM FORM 2 (page 3)", 2, True, True),
    ("NewClaimForm2_Preprinted_2.rpt", "CLAIM FORM 2 (page 3)", 2, True, False),
    ("NewClaimForm2ACR.rpt", "CLAIM FORM 2 (case rate)", 3, True, True),
]

if __name__ == "__main__":
    for form in FORMS:
        write(*form)


# The blank forms and the claim attachments.
def simple(name, title, params, body, data=None, page='<page size="Letter" margins="0.5in"/>', details=None,
           tables=""):
    ps = "\n".join('    <parameter name="%s" type="%s"/>' % (n, t) for n, t in params)
    parts = ['<?xml version="1.0" encoding="UTF-8"?>', '<report title="%s" font="DejaVu Sans" size="9">' % escape(title),
             "  " + page, "  <parameters>", ps, "  </parameters>"]
    if tables:
        parts.append("  <tables>%s</tables>" % tables)
    if data:
        parts.append("  <data><query>%s</query></data>" % escape(data))
    parts.append('  <reportHeader height="%s">\n    %s\n  </reportHeader>' % (body[0], "\n    ".join(body[1])))
    if details:
        parts.append('  <details height="%s">\n    %s\n  </details>' % (details[0], "\n    ".join(details[1])))
    parts.append("</report>\n")
    with open(os.path.join(OUT, name), "w") as out:
        out.write("\n".join(parts))


def heading(title, sub=None):
    items = ['<field x="0" y="0" width="540" height="14" name="HeaderName" size="12" bold="true" align="center"/>',
             '<field x="0" y="15" width="540" height="11" name="HeaderAddress" align="center"/>',
             '<text x="0" y="32" width="540" height="14" size="11" bold="true" align="center">%s</text>' % escape(title)]
    if sub:
        items.append('<formula x="0" y="48" width="540" height="12" align="center">%s</formula>' % sub)
    return items


PATIENT = ("(SELECT trim(ifnull(m.LastName, p.LastName) || ', ' || ifnull(m.FirstName, p.FirstName) || ' ' || "
           "ifnull(m.MiddleName, ifnull(p.MiddleName, ''))) FROM Medicare.tbMedPatient p "
           "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum WHERE p.IDNum = {?@IDNUM})")


def blank_line(y, label, x=0, w=540):
    return ['<text x="%s" y="%s" width="%s" height="11" size="8">%s</text>' % (x, y, w, escape(label)),
            '<line x="%s" y="%s" x2="%s" y2="%s"/>' % (x + 150, y + 10, x + w, y + 10)]


def write_blank_and_attachments():
    # Blank Form II: the printed forms with nothing but the hospital filled in.
    write("BlankForm2.rpt", "CLAIM FORM II", 1, False, True)
    write("NewClaimWithICDBlank.rpt", "CLAIM FORM II", 1, True, True)
    header = [("@HospitalAccreditationNo", "text"), ("@HospitalCategory", "text"), ("@HospitalName", "text"),
              ("@HospitalStreet", "text"), ("@HospitalBarangay", "text"), ("@HospitalMunicipality", "text"),
              ("@HospitalProvince", "text"), ("@HospitalZipCode", "text")]
    items = ['<text x="0" y="0" width="540" height="16" size="13" bold="true" align="center">CLAIM FORM IV</text>',
             '<field x="0" y="20" width="540" height="13" size="11" bold="true" align="center" name="?@HospitalName"/>',
             '<formula x="0" y="35" width="540" height="11" align="center">{?@HospitalStreet} &amp; " " &amp; '
             '{?@HospitalBarangay} &amp; " " &amp; {?@HospitalMunicipality} &amp; " " &amp; {?@HospitalProvince} '
             '&amp; " " &amp; {?@HospitalZipCode}</formula>',
             '<formula x="0" y="48" width="540" height="11" align="center">"Accreditation No. " &amp; '
             '{?@HospitalAccreditationNo} &amp; "   Category " &amp; {?@HospitalCategory}</formula>']
    y = 70
    for label in ["Name of patient", "Name of member", "Member number", "Date admitted", "Date discharged",
                  "Final diagnosis", "", "Procedures done", "", "Attending physician", "Remarks", ""]:
        items += blank_line(y, label)
        y += 22
    items += ['<line x="300" y="%s" x2="540" y2="%s"/>' % (y + 40, y + 40),
              '<text x="300" y="%s" width="240" height="11" align="center">Signature over printed name</text>' % (y + 42)]
    simple("BlankForm4.rpt", "Claim Form IV", header, ("9.5in", items))

    sig = [("SIGNATORY", "text"), ("CAPACITY", "text")]
    part5params = sig + [("OPTIONTYPE", "text"), ("@IDNUM", "text"), ("TOTALPF", "number"),
                         ("TOTALCASHMEDS", "number")]

    def part4(y):
        out = ['<text x="0" y="%s" width="540" height="13" size="10" bold="true">PART IV - CERTIFICATION OF THE '
               'HOSPITAL</text>' % y,
               '<text x="0" y="%s" width="540" height="24" size="8" canGrow="true">I certify that the patient was '
               'confined in this hospital and that the charges and services shown in this claim were rendered and '
               'are true and correct.</text>' % (y + 16),
               '<line x="300" y="%s" x2="540" y2="%s"/>' % (y + 70, y + 70),
               '<field x="300" y="%s" width="240" height="12" align="center" bold="true" name="?SIGNATORY"/>' % (y + 58),
               '<field x="300" y="%s" width="240" height="11" align="center" name="?CAPACITY"/>' % (y + 72),
               '<text x="300" y="%s" width="240" height="10" size="7" align="center">Signature over printed name '
               'and official capacity</text>' % (y + 84)]
        return out

    def part5(y, values, blank=False):
        out = ['<text x="0" y="%s" width="540" height="13" size="10" bold="true">PART V - MEMBER\'S / PATIENT\'S '
               'CERTIFICATION</text>' % y,
               '<text x="0" y="%s" width="540" height="24" size="8" canGrow="true">I certify that I was confined and '
               'treated in this hospital and that I have paid the amounts below out of my own pocket.</text>' % (y + 16)]
        rows = [("Professional fees paid by the patient", "?TOTALPF"),
                ("Drugs and supplies bought by the patient", "?TOTALCASHMEDS")]
        for i, (label, field) in enumerate(rows):
            out.append('<text x="0" y="%s" width="300" height="11">%s</text>' % (y + 46 + i * 16, escape(label)))
            if values and not blank:
                out.append('<field x="360" y="%s" width="120" height="11" align="right" format="#,##0.00" name="%s"/>'
                           % (y + 46 + i * 16, field))
            out.append('<line x="360" y="%s" x2="480" y2="%s"/>' % (y + 57 + i * 16, y + 57 + i * 16))
        if values and not blank:
            out.append('<formula x="0" y="%s" width="540" height="11">"Patient: " &amp; {Patient} &amp; '
                       '"   Claim: " &amp; {?@IDNUM} &amp; "   Hospital claim: " &amp; {?OPTIONTYPE}</formula>' % (y + 84))
        out += ['<line x="300" y="%s" x2="540" y2="%s"/>' % (y + 120, y + 120),
                '<text x="300" y="%s" width="240" height="10" size="7" align="center">Signature of member / patient '
                'over printed name</text>' % (y + 122)]
        return out

    data = "SELECT %s AS Patient" % PATIENT
    simple("Part4And5.rpt", "Parts IV and V", part5params, ("7in", part4(0) + part5(110, True)), data=data)
    simple("ClaimNewPart4.rpt", "Part IV", sig, ("3in", ['<text x="0" y="0" width="540" height="14" size="11" '
                                                         'bold="true" align="center">CLAIM FORM II - PART IV</text>']
                                                 + part4(24)))
    p5 = [n for n in part5params if n[0] not in ("SIGNATORY", "CAPACITY")] + sig
    for name, blank, pre in (("Part5.rpt", False, True), ("Part5new.rpt", False, False),
                             ("Part5_Blank.rpt", True, False), ("Part5newPreprinted.rpt", False, True)):
        body = (heading("CLAIM FORM II - PART V") if not pre else []) + part5(70 if not pre else 40, True, blank)
        simple(name, "Part V", p5, ("5in", body), data=data)

    # Lists of one claim.
    def listing(name, title, params, query, columns, extra_head=None):
        head = heading(title, '"Claim No. " &amp; {?@IDNUM}')
        x = 0
        for label, _, w, _a in columns:
            head.append('<text x="%s" y="66" width="%s" height="11" bold="true">%s</text>' % (x, w, escape(label)))
            x += w
        head.append('<line x="0" y="79" x2="540" y2="79"/>')
        if extra_head:
            head += extra_head
        det = []
        x = 0
        for _, field, w, fmt in columns:
            f = ' format="%s"' % fmt if fmt else ""
            det.append('<field x="%s" y="1" width="%s" height="11" name="%s"%s canGrow="true"/>' % (x, w - 4, field, f))
            x += w
        simple(name, title, params, ("84", head), data=query, details=("13", det))

    idp = [("@IDNUM", "text")]
    listing("NewClaimDiagnosis.rpt", "FINAL DIAGNOSIS", idp,
            "SELECT DiagID, Diagnosis, ICDCode FROM Medicare.tbMedDiagnosis WHERE IDNum = {?@IDNUM} "
            "ORDER BY CAST(DiagID AS INTEGER)",
            [("No.", "DiagID", 40, None), ("Final diagnosis", "Diagnosis", 400, None), ("ICD-10", "ICDCode", 100, None)])
    doctors = ("SELECT trim(ifnull(b.LastName, '') || ', ' || ifnull(b.FirstName, '')) AS Doctor, d.DocType, "
               "d.ServicePerformed, d.DatePerformed, d.ActualPF FROM Medicare.tbMedDoctors d "
               "LEFT JOIN Build_File.tbcoDoctor b ON b.DoctorID = d.DocCode WHERE d.IDNum = {?@IDNUM} %s "
               "ORDER BY d.DocType")
    cols = [("Doctor", "Doctor", 140, None), ("Kind", "DocType", 36, None), ("Services performed", "ServicePerformed", 234, None),
            ("Date", "DatePerformed", 70, "MM/dd/yyyy"), ("Actual PF", "ActualPF", 60, "#,##0.00")]
    listing("NewClaimServices.rpt", "SERVICES RENDERED", idp + [("@DOCTORID", "text")],
            doctors % "AND ({?@DOCTORID} = '' OR d.DocCode = {?@DOCTORID})", cols)
    listing("NewClaimServicePerformed.rpt", "DOCTORS SERVICES PERFORMED", idp, doctors % "", cols)
    listing("NewClaimDischarges.rpt", "OUT-PATIENT TREATMENT DATES",
            idp + [("STARTDATE", "text"), ("ENDDATE", "text"), ("@DOCID", "text")],
            "SELECT OrderNum, DateDischarges, ifnull(DocID, '') AS DocID FROM Medicare.tbMedicOutDischarges "
            "WHERE IDNum = {?@IDNUM} AND ({?@DOCID} = '' OR DocID = {?@DOCID}) ORDER BY DateDischarges",
            [("No.", "OrderNum", 40, None), ("Date of treatment", "DateDischarges", 160, "MM/dd/yyyy"),
             ("Doctor", "DocID", 140, None)],
            ['<formula x="0" y="48" width="540" height="12" align="center">"From " &amp; {?STARTDATE} &amp; '
             '" to " &amp; {?ENDDATE}</formula>'])
    listing("CompensableDrugsbyPatient.rpt", "PHARMACY CHARGES", idp,
            # One clerk's copy of the items: the posting clerk's where he has one, else the one
            # rebuilt last, as the statement of account is built from it. A hospital that keeps one
            # copy of a claim's items lists that copy whole, each bill line once, the pharmacy's
            # added lines with it, as the program's readers of the claim's slashing do.
            "SELECT C.Code, C.Amount, C.PHICAmount, CASE WHEN C.IsCompensable = 1 THEN 'No' ELSE 'Yes' END AS Covered "
            "FROM Medicare.Medic_Compensable C WHERE C.IDNum = {?@IDNUM} AND C.Position = '2' AND CASE WHEN "
            "ifnull((SELECT trim(H.SlashingForm) FROM Medicare.tbMedHospital H LIMIT 1), '') = '2' THEN C.rowid IN "
            "(SELECT max(S1.rowid) FROM Medicare.Medic_Compensable S1 WHERE S1.IDNum = C.IDNum GROUP BY ifnull(S1.Code, ''), "
            "ifnull(S1.RevenueID, ''), ifnull(S1.Position, ''), ifnull(S1.RefNum, '#' || S1.rowid)) ELSE ifnull(C.UserID, '') = "
            "ifnull((SELECT ifnull(S.UserID, '') FROM Medicare.Medic_Compensable S WHERE S.IDNum = C.IDNum ORDER BY "
            "ifnull(S.UserID, '') = ifnull((SELECT A.UserID FROM Medicare.tbMedActual A WHERE A.IDNum = S.IDNum), '') DESC, "
            "S.rowid DESC LIMIT 1), '') END ORDER BY C.Code",
            [("Item", "Code", 240, None), ("Amount", "Amount", 100, "#,##0.00"), ("Insurer", "PHICAmount", 100, "#,##0.00"),
             ("Covered", "Covered", 60, None)])
    listing("MedicareItemsDetailed.rpt", "MEDICARE ITEMS", idp + [("@USERID", "text"), ("PATIENTNAME", "text"),
                                                                   ("IDNUM", "text")],
            "SELECT RevenueID, Description, Quantity, Amount, PhicAmount FROM Medicare.tbMedSOA "
            "WHERE IDNum = {?@IDNUM} ORDER BY LineNum",
            [("Dept.", "RevenueID", 50, None), ("Item", "Description", 250, None), ("Qty", "Quantity", 40, "0"),
             ("Amount", "Amount", 100, "#,##0.00"), ("Insurer", "PhicAmount", 100, "#,##0.00")])
    partial = [("@STRIDNUM", "text"), ("@STRUSERID", "text"), ("PATIENTNAME", "text"), ("IDNUM", "text"),
               ("TOTALDEDUCTION", "text"), ("TOTALPF", "text"), ("HOSPNUMBER", "text"), ("ROOMID", "text"),
               ("ACCOUNTNUM", "text"), ("CONFINEMENT", "text"), ("ADMDATE", "text"), ("DCRDATE", "text")]
    body = heading("TENTATIVE PARTS III AND IV", '"Patient: " &amp; {?PATIENTNAME} &amp; "   Claim: " &amp; {?IDNUM}')
    rows = [("Room and board", "ActualRoomBoard", "MedRoomBoard"), ("Drugs and medicines", "ActualDrug", "MedDrug"),
            ("X-ray, laboratory and others", "ActualOthers", "MedOthers"), ("Operating room", "ActualOR", "MedOR")]
    body += ['<text x="250" y="70" width="120" height="11" bold="true" align="right">Actual charges</text>',
             '<text x="400" y="70" width="120" height="11" bold="true" align="right">Insurer</text>']
    for i, (label, a, m) in enumerate(rows):
        y = 86 + i * 14
        body += ['<text x="0" y="%s" width="240" height="11">%s</text>' % (y, label),
                 '<field x="250" y="%s" width="120" height="11" format="#,##0.00" name="%s"/>' % (y, a),
                 '<field x="400" y="%s" width="120" height="11" format="#,##0.00" name="%s"/>' % (y, m)]
    body += ['<formula x="0" y="150" width="540" height="11">"Deduction: " &amp; {?TOTALDEDUCTION} &amp; '
             '"   Professional fees: " &amp; {?TOTALPF}</formula>',
             '<formula x="0" y="164" width="540" height="11">"Hospital no. " &amp; {?HOSPNUMBER} &amp; "   Room " &amp; '
             '{?ROOMID} &amp; "   Account " &amp; {?ACCOUNTNUM} &amp; "   " &amp; {?CONFINEMENT}</formula>',
             '<formula x="0" y="178" width="540" height="11">"Admitted " &amp; {?ADMDATE} &amp; "   Discharged " '
             '&amp; {?DCRDATE}</formula>']
    simple("PartialPart3And4.rpt", "Form 3 and 4", partial, ("3in", body),
           data="SELECT d.HBRoomBoard AS ActualRoomBoard, d.HBDrug AS ActualDrug, d.HBOthers AS ActualOthers, "
                "d.HBOR AS ActualOR, d.MedRoomBoard, d.MedDrug, d.MedOthers, d.MedOR FROM (SELECT {?@STRIDNUM} "
                "AS IDNum, {?@STRUSERID} AS UserID) k LEFT JOIN Medicare.Medic_DumpActual d ON d.IDNum = k.IDNum "
                "AND d.UserID = k.UserID")
    # Claim Form 3, the patient's clinical record.
    form3 = ("SELECT %s AS Patient, (SELECT group_concat(Diagnosis, '; ') FROM Medicare.tbMedDiagnosis "
             "WHERE IDNum = {?@IDNUM}) AS Diagnoses" % PATIENT)
    for name, title, side in (("NewClaimForm3.rpt", "CLAIM FORM 3", "front"),
                              ("NewClaimForm3_Front.rpt", "CLAIM FORM 3 - PATIENT'S CLINICAL RECORD", "front"),
                              ("NewClaimForm3_Back.rpt", "CLAIM FORM 3 - PATIENT'S CLINICAL RECORD (back)", "back"),
                              ("NewClaimForm3MCP.rpt", "CLAIM FORM 3 - MATERNITY CARE PACKAGE", "front"),
                              ("NewClaimForm3NonMCP.rpt", "CLAIM FORM 3 - PATIENT'S CLINICAL RECORD", "front")):
        items = ['<text x="0" y="0" width="540" height="16" size="12" bold="true" align="center">%s</text>' % escape(title)]
        if name == "NewClaimForm3.rpt":
            items = heading(title)
        y = 60
        if side == "front":
            items += ['<formula x="0" y="%s" width="540" height="12">"Patient: " &amp; {Patient} &amp; "   Claim: " '
                      '&amp; {?@IDNUM}</formula>' % y,
                      '<formula x="0" y="%s" width="540" height="12" canGrow="true">"Final diagnoses: " &amp; '
                      '{Diagnoses}</formula>' % (y + 16)]
            labels = ["Chief complaint", "Brief history of present illness", "Pertinent physical findings",
                      "Course in the ward", "Pertinent laboratory and diagnostic findings", "Disposition on discharge"]
        else:
            labels = ["Course in the ward (continued)", "Medications given", "Operations and procedures",
                      "Attending physician's certification"]
        y += 52
        for label in labels:
            items += blank_line(y, label)
            items += ['<line x="0" y="%s" x2="540" y2="%s"/>' % (y + 26, y + 26),
                      '<line x="0" y="%s" x2="540" y2="%s"/>' % (y + 42, y + 42)]
            y += 56
        simple(name, title, [("@IDNUM", "text")], ("9.5in", items), data=form3 if side == "front" else None)


if __name__ == "__main__":
    write_blank_and_attachments()

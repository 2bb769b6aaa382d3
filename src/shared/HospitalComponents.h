#pragma once

#include "AppContext.h"
#include "platform/hospital/BuildFileCatalog.h"
#include "platform/hospital/ClaimRecord.h"
#include "platform/hospital/CodeSearchDialog.h"
#include "platform/hospital/DiagnosisCodeFinder.h"
#include "platform/hospital/DoctorSearch.h"
#include "platform/hospital/EmployerPicker.h"
#include "platform/hospital/HostShell.h"
#include "platform/hospital/MemberPicker.h"
#include "platform/hospital/MemberTypeTable.h"
#include "platform/hospital/PatientRecords.h"
#include "platform/hospital/PhysicianRoster.h"
#include "platform/hospital/PostalCodeList.h"
#include "platform/hospital/PostalCodeSearch.h"
#include "platform/hospital/RvsCodeFinder.h"

namespace shared {

// The one instance of each hospital-system component, kept with the program's state: made on
// first use, connected at start-up, and fresh in each test's context.
inline hospital::ClaimRecord& ClaimRecord() { return app().state.instances.get<hospital::ClaimRecord>(); }
inline hospital::DoctorSearch& DoctorSearch() { return app().state.instances.get<hospital::DoctorSearch>(); }
inline hospital::PhysicianRoster& PhysicianRoster() {
    return app().state.instances.get<hospital::PhysicianRoster>();
}
inline hospital::PostalCodeSearch& PostalCodeSearch() {
    return app().state.instances.get<hospital::PostalCodeSearch>();
}
inline hospital::PostalCodeList& PostalCodeList() {
    return app().state.instances.get<hospital::PostalCodeList>();
}
inline hospital::MemberTypeTable& MemberTypeTable() {
    return app().state.instances.get<hospital::MemberTypeTable>();
}
inline hospital::PatientRecords& PatientRecords() {
    return app().state.instances.get<hospital::PatientRecords>();
}
inline hospital::MemberPicker& MemberPicker() { return app().state.instances.get<hospital::MemberPicker>(); }
inline hospital::EmployerPicker& EmployerPicker() {
    return app().state.instances.get<hospital::EmployerPicker>();
}
inline hospital::BuildFileCatalog& BuildFileCatalog() {
    return app().state.instances.get<hospital::BuildFileCatalog>();
}
inline hospital::RvsCodeFinder& RvsCodeFinder() {
    return app().state.instances.get<hospital::RvsCodeFinder>();
}
inline hospital::DiagnosisCodeFinder& DiagnosisCodeFinder() {
    return app().state.instances.get<hospital::DiagnosisCodeFinder>();
}
inline hospital::CodeSearchDialog& CodeSearchDialog() {
    return app().state.instances.get<hospital::CodeSearchDialog>();
}
inline hospital::HostShell& HostShell() { return app().state.instances.get<hospital::HostShell>(); }

}  // namespace shared

// ---- Added with the claim entry: the online member check.
#include "platform/hospital/OnlineMemberCheck.h"
namespace shared {
inline hospital::OnlineMemberCheck& OnlineMemberCheck() {
    return app().state.instances.get<hospital::OnlineMemberCheck>();
}
}  // namespace shared

namespace shared {
// Connects every hospital-system component to the databases the connection string names, as
// start-up does step by step behind its splash: for programs without the splash (tools,
// benchmarks, tests). Answers whether all of them connected.
inline bool connectHospitalComponents(const QString& connectionString) {
    bool all = true;
    for (hospital::Component* c : std::initializer_list<hospital::Component*>{
             &ClaimRecord(), &DoctorSearch(), &PhysicianRoster(), &PostalCodeSearch(), &PostalCodeList(),
             &MemberTypeTable(), &PatientRecords(), &MemberPicker(), &EmployerPicker(), &BuildFileCatalog(),
             &RvsCodeFinder(), &DiagnosisCodeFinder(), &CodeSearchDialog(), &HostShell(),
             &OnlineMemberCheck()})
        all = c->Connect(connectionString) && all;
    return all;
}
}  // namespace shared

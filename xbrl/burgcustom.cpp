/*
 * Answers each concept lookup by passing its argument unchanged to a Begrip helper or to TypeRij,
 * so the class keeps no state and makes no range check of its own. TypeRecord takes an index into
 * the type table, not a concept id.
 */
#include "xbrl/burgcustom.h"

int TBurg_Custom::BegripId(int id) const { return Begrip(id).Id; }
QString TBurg_Custom::ElementNaam(int id) const { return BegripNaam(id); }
QString TBurg_Custom::Label(int id) const { return BegripLabel(id); }
int TBurg_Custom::DataKind(int id) const { return BegripDataKind(id); }
int TBurg_Custom::TypeIndex(int id) const { return BegripTypeIndex(id); }
TDataTypeRec TBurg_Custom::TypeRecord(int index) const { return TypeRij(index); }
bool TBurg_Custom::IsInstant(int id) const { return BegripIsInstant(id); }
bool TBurg_Custom::IsRequired(int id) const { return BegripIsVerplicht(id); }
int TBurg_Custom::ParentId(int id) const { return BegripParent(id); }
int TBurg_Custom::MaxOccurs(int id) const { return BegripMaxVoorkomen(id); }

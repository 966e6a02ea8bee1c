// The layouts of the thirty tables that the program creates with a create
// routine of its own, and the small helpers of the catalogue.
#include "database/tabelcatalogus.h"

namespace {

using namespace catalogusnotatie;

// A column row reads: name, kind, length, the nietNull setting and, optionally, the default as SQL
// text. Length counts for K::Tekst columns and is 0 for the other kinds used here. The order of
// the rows is the order of the columns in CREATE TABLE. SubNummer is the only column of the own
// tables with a default.
constexpr TTabelKolomDef kAangifte[] = {
    {"ID", K::Auto, 0, NN},
    {"KlantID", K::Int, 0, NN},
    {"Jaar", K::Int, 0, NN},
    {"Periode", K::Int, 0, NN},
    {"BelastingMiddel", K::Int, 0, NN},
    {"SubNummer", K::Int, 0, NN, "0"},
    {"HuidigeStatusID", K::Int, 0, NN},
    {"HuidigeTaakCode", K::Int, 0, NN},
    {"DocumentID", K::Int, 0, NU},
};
// A constraint row reads: kind, own columns, referred table, referred columns and an optional
// addition. A null for the referred columns means ID. The Unique row guards what the auto-number
// key cannot: with SubNummer left at its default 0, a second row for the same client, year, period
// and BelastingMiddel is refused, while SubNummer 1 is accepted. HuidigeStatusID has no foreign
// key, so the database does not check its value.
constexpr TConstraintDef cAangifte[] = {
    {C::ForeignKey, "KlantID", "TavKlanten", nullptr},
    {C::ForeignKey, "DocumentID", "TavDocumenten", nullptr},
    {C::ForeignKey, "Periode", "TavPeriode", "Code"},
    {C::ForeignKey, "HuidigeTaakCode", "TavTaakCode", "Code"},
    {C::PrimaryKey, "ID"},
    {C::Unique, "KlantID,Jaar,Periode,BelastingMiddel,SubNummer"},
};
// One string is one index, and commas separate the columns within it: this gives two indexes, the
// second over three columns. The compiler does not compare these names with the column rows, so a
// renamed column must be changed here too.
constexpr const char* iAangifte[] = {"HuidigeStatusID", "KlantID,Jaar,Periode"};

// The key is a number of its own, so one AangifteID can have many lines, even with the same
// StatusCode and Datum.
constexpr TTabelKolomDef kStatusRegel[] = {
    {"ID", K::Auto, 0, NN},
    {"AangifteID", K::Int, 0, NN},
    {"Datum", K::Datum, 0, NN},
    {"StatusCode", K::Int, 0, NN},
    {"GebruikerID", K::Int, 0, NN},
    {"Opmerking", K::Tekst, 255, NU},
    {"TaakCode", K::Int, 0, NN},
    {"DatumInvoer", K::Datum, 0, NN},
    {"Flag", K::Int, 0, NN},
};
// AangifteID has no cascade here. With foreign keys enforced, a TavAangifte row cannot be deleted
// while it still has status lines, although its rows in TavTaken, TavOpvraag and TavBezwaar would
// go along with it.
constexpr TConstraintDef cStatusRegel[] = {
    {C::ForeignKey, "StatusCode", "TavStatusCode", "Code"},
    {C::ForeignKey, "AangifteID", "TavAangifte", nullptr},
    {C::ForeignKey, "TaakCode", "TavTaakCode", "Code"},
    {C::PrimaryKey, "ID"},
};

// There is no auto-number column: a task is identified by its return and its task code together.
constexpr TTabelKolomDef kTaken[] = {
    {"AangifteID", K::Int, 0, NN},
    {"TaakCode", K::Int, 0, NN},
    {"StatusID", K::Int, 0, NU},
    {"InWorkFlow", K::Bool, 0, NN},
    {"ToegewezenAanID", K::Int, 0, NU},
    {"PlanningsDatum", K::Datum, 0, NU},
    {"Werklast", K::Int, 0, NU},
};
// A return has at most one row per TaakCode. StatusID refers to TavStatusRegel without a cascade,
// so a status line that a task still points at cannot be removed; the task row has to go, or its
// StatusID has to change, first.
constexpr TConstraintDef cTaken[] = {
    {C::ForeignKey, "TaakCode", "TavTaakCode", "Code"},
    {C::ForeignKey, "AangifteID", "TavAangifte", nullptr, " ON DELETE CASCADE "},
    {C::ForeignKey, "StatusID", "TavStatusRegel", nullptr},
    {C::ForeignKey, "ToegewezenAanID", "TavGebruikers", nullptr},
    {C::PrimaryKey, "AangifteID,TaakCode"},
};

// Unlike TavTaken, this table has its own ID, so several requests can exist for the same
// AangifteID and TaakCode.
constexpr TTabelKolomDef kOpvraag[] = {
    {"ID", K::Auto, 0, NN},
    {"AangifteID", K::Int, 0, NN},
    {"OpvraagStatus", K::Int, 0, NN},
    {"OpvragenBij", K::Tekst, 25, NU},
    {"GegKlantGevr", K::Datum, 0, NU},
    {"GegKlantOntv", K::Datum, 0, NU},
    {"DatumDeadline", K::Datum, 0, NU},
    {"GebruikerID", K::Int, 0, NU},
    {"OpvraagOmschr", K::Tekst, 255, NU},
    {"Samenvatting", K::Tekst, 255, NU},
    {"TaakCode", K::Int, 0, NN},
    {"DatumMutatie", K::Datum, 0, NN},
};
// TaakCode refers to the code table and not to the pair in TavTaken. A request can therefore exist
// for a task that has no TavTaken row.
constexpr TConstraintDef cOpvraag[] = {
    {C::ForeignKey, "AangifteID", "TavAangifte", nullptr, " ON DELETE CASCADE "},
    {C::ForeignKey, "GebruikerID", "TavGebruikers", nullptr},
    {C::ForeignKey, "TaakCode", "TavTaakCode", "Code"},
    {C::PrimaryKey, "ID"},
};

// Tekst is K::MaxTekst and has no length of its own; the other text columns are limited to 50.
// SubForm and Pagina are part of the key, so the values written there must fit that width.
constexpr TTabelKolomDef kNotitie[] = {
    {"AangifteID", K::Int, 0, NN},
    {"SubForm", K::Tekst, 50, NN},
    {"Pagina", K::Tekst, 50, NN},
    {"Kenmerk", K::Int, 0, NN},
    {"Titel", K::Tekst, 50, NU},
    {"DatumDeadline", K::Datum, 0, NU},
    {"Tekst", K::MaxTekst, 0, NU},
    {"DatumInvoer", K::Datum, 0, NN},
    {"DatumMutatie", K::Datum, 0, NN},
    {"Severity", K::Int, 0, NN},
};
// Within one return the combination of SubForm, Pagina and Kenmerk is unique: a second note on the
// same page needs another Kenmerk. There is no cascade, so notes must be removed before their
// return can be.
constexpr TConstraintDef cNotitie[] = {
    {C::ForeignKey, "AangifteID", "TavAangifte", nullptr},
    {C::PrimaryKey, "AangifteID,SubForm,Pagina,Kenmerk"},
};
// An index on AangifteID alone, beside the four-column key that starts with the same column.
constexpr const char* iNotitie[] = {"AangifteID"};

// The date columns and the document columns stand apart: no constraint ties, for example,
// DatumUitspraak to UitspraakID. Code that fills one has to keep the other in step itself.
constexpr TTabelKolomDef kBezwaar[] = {
    {"AangifteID", K::Int, 0, NN},
    {"BezwBerpCode", K::Int, 0, NN},
    {"BezwaarStatus", K::Tekst, 1, NU},
    {"GebruikerID", K::Int, 0, NU},
    {"AanslagID", K::Int, 0, NU},
    {"AanslagUitsprID", K::Int, 0, NU},
    {"Dagtekening", K::Datum, 0, NU},
    {"DatumProForma", K::Datum, 0, NU},
    {"IndienenVoor", K::Datum, 0, NU},
    {"DatumIngediend", K::Datum, 0, NU},
    {"UitspraakVoor", K::Datum, 0, NU},
    {"DatumUitspraak", K::Datum, 0, NU},
    {"ProFormaBezwaarID", K::Int, 0, NU},
    {"BezwaarschriftID", K::Int, 0, NU},
    {"UitspraakID", K::Int, 0, NU},
    {"ResultaatCode", K::Int, 0, NU},
    {"Notitie", K::MaxTekst, 0, NU},
};
// A return has at most one row per BezwBerpCode. The three document references have no cascade, so
// a document named here cannot be deleted while the row exists. AanslagID is checked against
// TavAanslagen, but AanslagUitsprID and ResultaatCode have no foreign key.
constexpr TConstraintDef cBezwaar[] = {
    {C::ForeignKey, "UitspraakID", "TavDocumenten", nullptr},
    {C::ForeignKey, "ProFormaBezwaarID", "TavDocumenten", nullptr},
    {C::ForeignKey, "BezwaarschriftID", "TavDocumenten", nullptr},
    {C::ForeignKey, "AangifteID", "TavAangifte", nullptr, " ON DELETE CASCADE "},
    {C::ForeignKey, "BezwBerpCode", "TavBezwaarBeroepCode", "Code"},
    {C::ForeignKey, "GebruikerID", "TavGebruikers", nullptr},
    {C::ForeignKey, "AanslagID", "TavAanslagen", nullptr},
    {C::PrimaryKey, "AangifteID,BezwBerpCode"},
};

// Code is a plain number and not an auto-number, so whoever inserts a row chooses it. Other tables
// store that number, which makes it part of the data and not just a label.
constexpr TTabelKolomDef kTaakCode[] = {
    {"Code", K::Int, 0, NN},
    {"Omschrijving", K::Tekst, 50, NN},
};
// The key also makes Code usable as the target of a foreign key, which must be unique.
// TavAangifte, TavStatusRegel, TavTaken, TavOpvraag and TavStatusCode refer to it, so this table
// has to exist before them on an engine that checks the target at creation.
constexpr TConstraintDef cTaakCode[] = {
    {C::PrimaryKey, "Code"},
};

// A status carries the task it belongs to in TaakCode.
constexpr TTabelKolomDef kStatusCode[] = {
    {"Code", K::Int, 0, NN},
    {"Omschrijving", K::Tekst, 255, NU},
    {"TaakCode", K::Int, 0, NN},
};
// Code alone is the key, so one status number cannot be used again under a second TaakCode.
// TavStatusRegel checks its StatusCode and its TaakCode by separate keys, which do not compare the
// two with each other.
constexpr TConstraintDef cStatusCode[] = {
    {C::ForeignKey, "TaakCode", "TavTaakCode", "Code"},
    {C::PrimaryKey, "Code"},
};

constexpr TTabelKolomDef kPeriode[] = {
    {"Code", K::Int, 0, NN},
    {"Omschrijving", K::Tekst, 255, NU},
};
// Target of Periode in TavAangifte and of four period columns in TavBtwJaar. A period must be
// present here before such a row can use it.
constexpr TConstraintDef cPeriode[] = {
    {C::PrimaryKey, "Code"},
};

// Afkorting has room for five characters.
constexpr TTabelKolomDef kBelastingMiddel[] = {
    {"Code", K::Int, 0, NN},
    {"Omschrijving", K::Tekst, 50, NU},
    {"Afkorting", K::Tekst, 5, NU},
};
// None of the own tables has a foreign key to this one. The BelastingMiddel columns elsewhere hold
// plain numbers, and removing a code here is not stopped by rows that use it.
constexpr TConstraintDef cBelastingMiddel[] = {
    {C::PrimaryKey, "Code"},
};

constexpr TTabelKolomDef kBezwaarBeroepCode[] = {
    {"Code", K::Int, 0, NN},
    {"Omschrijving", K::Tekst, 255, NU},
};
// Target of BezwBerpCode in TavBezwaar, where the code is also part of the primary key.
constexpr TConstraintDef cBezwaarBeroepCode[] = {
    {C::PrimaryKey, "Code"},
};

// Code is text of at most 20 characters here, whereas the other code tables use a number. It is
// also the only own table on which the role receives nothing but SELECT.
constexpr TTabelKolomDef kAanslagCode[] = {
    {"Code", K::Tekst, 20, NN},
    {"Omschrijving", K::Tekst, 255, NU},
};
constexpr TConstraintDef cAanslagCode[] = {
    {C::PrimaryKey, "Code"},
};

// VoegFunctieCodeToe writes these three columns by name, so renaming one means changing that
// routine as well. A newly created table starts with the rows of kFunctieCodes.
constexpr TTabelKolomDef kFunctieCode[] = {
    {"Code", K::Int, 0, NN},
    {"Omschrijving", K::Tekst, 255, NU},
    {"Flag", K::Int, 0, NN},
};
constexpr TConstraintDef cFunctieCode[] = {
    {C::PrimaryKey, "Code"},
};

// Resembles TavNotitie, but a row hangs on a client instead of a return and has its own ID, so a
// client can have any number of rows.
constexpr TTabelKolomDef kAantekening[] = {
    {"ID", K::Auto, 0, NN},
    {"KlantID", K::Int, 0, NN},
    {"Titel", K::Tekst, 50, NU},
    {"DatumDeadline", K::Datum, 0, NU},
    {"Tekst", K::MaxTekst, 0, NU},
    {"DatumInvoer", K::Datum, 0, NN},
    {"DatumMutatie", K::Datum, 0, NN},
    {"Severity", K::Int, 0, NN},
};
// There is no cascade on KlantID: a client with rows here cannot be deleted until they are gone.
constexpr TConstraintDef cAantekening[] = {
    {C::ForeignKey, "KlantID", "TavKlanten", nullptr},
    {C::PrimaryKey, "ID"},
};
// The key covers only ID, so this index is what serves a search by client.
constexpr const char* iAantekening[] = {"KlantID"};

// BelastingMiddel belongs to the identity of a row. The same SubNummer can thus have a different
// name and address for two values of BelastingMiddel.
constexpr TTabelKolomDef kSubBedrijven[] = {
    {"KlantID", K::Int, 0, NN},
    {"SubNummer", K::Int, 0, NN},
    {"BelastingMiddel", K::Int, 0, NN},
    {"Bedrijfsnaam", K::Tekst, 255, NU},
    {"AdresID", K::Int, 0, NU},
    {"Telefoon", K::Tekst, 20, NU},
    {"Flag", K::Int, 0, NN},
    {"Bedrijfsnaam_A", K::Tekst, 255, NU},
};
// The rows disappear with their client. AdresID has the only ON UPDATE CASCADE of the own tables:
// it follows when the ID of the address changes, but deleting an address that is still used is
// refused.
constexpr TConstraintDef cSubBedrijven[] = {
    {C::ForeignKey, "KlantID", "TavKlanten", nullptr, " ON DELETE CASCADE "},
    {C::ForeignKey, "AdresID", "TavAdressen", nullptr, " ON UPDATE CASCADE "},
    {C::PrimaryKey, "KlantID,SubNummer,BelastingMiddel"},
};

// Links clients to users. Relatie is a single character and lies outside the key.
constexpr TTabelKolomDef kKlantenGebruikers[] = {
    {"KlantID", K::Int, 0, NN},
    {"GebruikerID", K::Int, 0, NN},
    {"Relatie", K::Tekst, 1, NN},
    {"Flag", K::Int, 0, NN},
};
// A client and a user can be linked once only, so a second Relatie for the same pair has to
// replace the first. Deleting either side removes the link and leaves the other side alone.
constexpr TConstraintDef cKlantenGebruikers[] = {
    {C::ForeignKey, "KlantID", "TavKlanten", nullptr, " ON DELETE CASCADE "},
    {C::ForeignKey, "GebruikerID", "TavGebruikers", nullptr, " ON DELETE CASCADE "},
    {C::PrimaryKey, "KlantID,GebruikerID"},
};

// One row holds the latest and the current period of both kinds for a client, year and SubNummer;
// the periods are not kept as separate rows. A new period therefore overwrites the old one.
constexpr TTabelKolomDef kBtwJaar[] = {
    {"KlantID", K::Int, 0, NN},
    {"Jaar", K::Int, 0, NN},
    {"SubNummer", K::Int, 0, NN},
    {"LaatsteBTWperiode", K::Int, 0, NU},
    {"LaatsteBTWdatum", K::Datum, 0, NU},
    {"LaatsteICPperiode", K::Int, 0, NU},
    {"LaatsteICPdatum", K::Datum, 0, NU},
    {"HuidigeBTWperiode", K::Int, 0, NU},
    {"HuidigeICPperiode", K::Int, 0, NU},
    {"AssistentID", K::Int, 0, NU},
    {"Assistent2ID", K::Int, 0, NU},
    {"AccordantID", K::Int, 0, NU},
    {"DocumentID", K::Int, 0, NU},
    {"DatumInvoer", K::Datum, 0, NN},
    {"DatumMutatie", K::Datum, 0, NN},
};
// The four period columns refer to TavPeriode by Code, the three user columns to TavGebruikers by
// ID. Only the client reference cascades: a user or document named in a row cannot be deleted
// before that row is changed.
constexpr TConstraintDef cBtwJaar[] = {
    {C::ForeignKey, "KlantID", "TavKlanten", nullptr, " ON DELETE CASCADE "},
    {C::ForeignKey, "LaatsteBTWperiode", "TavPeriode", "Code"},
    {C::ForeignKey, "LaatsteICPperiode", "TavPeriode", "Code"},
    {C::ForeignKey, "HuidigeBTWperiode", "TavPeriode", "Code"},
    {C::ForeignKey, "HuidigeICPperiode", "TavPeriode", "Code"},
    {C::ForeignKey, "AssistentID", "TavGebruikers", nullptr},
    {C::ForeignKey, "Assistent2ID", "TavGebruikers", nullptr},
    {C::ForeignKey, "AccordantID", "TavGebruikers", nullptr},
    {C::ForeignKey, "DocumentID", "TavDocumenten", nullptr},
    {C::PrimaryKey, "KlantID,Jaar,SubNummer"},
};
// Covers the same columns, in the same order, as the primary key.
constexpr const char* iBtwJaar[] = {"KlantID,Jaar,SubNummer"};

// BelastingNummer and SBA_dienst are columns of their own next to the client key, because they
// identify the row in a second way.
constexpr TTabelKolomDef kSBAstatus[] = {
    {"KlantID", K::Int, 0, NN},
    {"Jaar", K::Int, 0, NN},
    {"BelastingMiddel", K::Int, 0, NN},
    {"SubNummer", K::Int, 0, NN},
    {"BelastingNummer", K::Tekst, 25, NN},
    {"SBA_dienst", K::Tekst, 25, NN},
    {"HandelsRegisterNummer", K::Tekst, 25, NN},
    {"MuMaActie", K::Int, 0, NN},
    {"MuMaStatus", K::Int, 0, NN},
    {"MuMaDatum", K::Datum, 0, NU},
    {"BerichtGUID", K::Tekst, 50, NU},
    {"MachtigingsToestand", K::Int, 0, NU},
    {"MachtigingsDatum", K::Datum, 0, NU},
    {"MachtigingsActor", K::Int, 0, NU},
    {"MachtigingsReden", K::Tekst, 255, NU},
    {"MachtigingOpvragenOp", K::Datum, 0, NU},
    {"Foutmelding", K::Tekst, 255, NU},
    {"SBAsNIETophalen", K::Bool, 0, NN},
    {"Toestemming", K::Tekst, 1, NU},
    {"DatumMutatie", K::Datum, 0, NN},
    {"Flag", K::Int, 0, NN},
};
// Two rules hold at once: one row per client, year, BelastingMiddel and SubNummer, and one row per
// BelastingNummer and SBA_dienst across all clients and years. A row for a new year with the same
// number and service is refused as long as the old one exists, so the old row has to be updated or
// deleted first.
constexpr TConstraintDef cSBAstatus[] = {
    {C::ForeignKey, "KlantID", "TavKlanten", nullptr, " ON DELETE CASCADE "},
    {C::Unique, "BelastingNummer,SBA_dienst"},
    {C::PrimaryKey, "KlantID,Jaar,BelastingMiddel,SubNummer"},
};
// One index for each of the two ways to find a row, with the columns of the primary key and of the
// Unique constraint.
constexpr const char* iSBAstatus[] = {"KlantID,Jaar,BelastingMiddel,SubNummer", "BelastingNummer,SBA_dienst"};

// This layout also serves the client-year tables that MaakKlantJaarTabel creates under another
// name. A column added here appears only in tables created afterwards, since an existing table is
// left as it is; those need a separate ALTER. Blobtabel and BlobID together point at a blob, and
// as the table name is data, no foreign key can guard that pair.
constexpr TTabelKolomDef kUitExtraJaar[] = {
    {"KlantID", K::Int, 0, NN},
    {"Jaar", K::Int, 0, NN},
    {"Blobtabel", K::Tekst, 50, NU},
    {"BlobID", K::Int, 0, NU},
    {"UitstelRegeling", K::Tekst, 1, NU},
    {"InBeconRegeling", K::Tekst, 1, NU},
    {"SchattingsRegeling", K::Tekst, 1, NU},
    {"Diskgeschikt", K::Tekst, 1, NU},
    {"UitstelMedium", K::Tekst, 1, NU},
    {"SchattingMedium", K::Tekst, 1, NU},
    {"Buitenlander", K::Tekst, 1, NU},
    {"BeginBoekJaar", K::Datum, 0, NU},
    {"EindeBoekJaar", K::Datum, 0, NU},
    {"UitstelTot", K::Datum, 0, NU},
    {"PlanMaand", K::Int, 0, NU},
    {"UitstelStatus", K::Int, 0, NU},
    {"UitstelVerzonden", K::Datum, 0, NU},
    {"SchattingStatus", K::Int, 0, NU},
    {"SchattingVerzonden", K::Datum, 0, NU},
    {"AangifteStatus", K::Int, 0, NU},
    {"AangifteVerzonden", K::Datum, 0, NU},
    {"AangifteMedium", K::Tekst, 1, NU},
    {"AanslagStatus", K::Int, 0, NU},
    {"BezwaarStatus", K::Int, 0, NU},
    {"AangOfEcht", K::Int, 0, NU},
    {"AssistentID", K::Int, 0, NU},
    {"Assistent2ID", K::Int, 0, NU},
    {"AccordantID", K::Int, 0, NU},
    {"AangiBijKlant", K::Datum, 0, NU},
    {"TerugkopUit", K::Datum, 0, NU},
    {"GegsOntvKlant", K::Datum, 0, NU},
    {"TerugKopSchat", K::Datum, 0, NU},
    {"BezwaarIn", K::Datum, 0, NU},
    {"BeroepIn", K::Datum, 0, NU},
    {"InCassatie", K::Datum, 0, NU},
    {"LockGebruikerID", K::Int, 0, NU},
    {"Notitie", K::Blob, 0, NU},
    {"DatumInvoer", K::Datum, 0, NN},
    {"DatumMutatie", K::Datum, 0, NN},
    {"Flag", K::Int, 0, NU},
    {"RecordInBatchJN", K::Tekst, 1, NU},
    {"OpmerkingUS", K::Tekst, 150, NU},
    {"OpmerkingUSJaarAfh", K::Tekst, 150, NU},
    {"SchattingMsgId", K::Tekst, 50, NU},
    {"VaVtMsgIdVol", K::Tekst, 50, NU},
    {"VaVtStatusVol", K::Int, 0, NU},
    {"VaVtVerzondenOpVol", K::Datum, 0, NU},
    {"VaVtAangOfEchtVol", K::Int, 0, NU},
    {"VaVtPartnerIDVol", K::Int, 0, NU},
    {"VaVtMsgIdNu", K::Tekst, 50, NU},
    {"VaVtStatusNu", K::Int, 0, NU},
    {"VaVtVerzondenOpNu", K::Datum, 0, NU},
    {"VaVtAangOfEchtNu", K::Int, 0, NU},
    {"VaVtPartnerIDNu", K::Int, 0, NU},
    {"VaVtGevuldNu", K::Int, 0, NU},
    {"VaVtGevuldVol", K::Int, 0, NU},
    {"VaVtFoutNu", K::Tekst, 50, NU},
    {"VaVtFoutVol", K::Tekst, 50, NU},
    {"AanwijsPost", K::Tekst, 1, NU},
    {"BijzInciUitstel", K::Tekst, 1, NU},
    {"BiljetType", K::Int, 0, NU},
    {"InUitstelZichtbaar", K::Tekst, 1, NU},
    {"InToeslagZichtbaar", K::Tekst, 1, NU},
    {"ZorgToeslagSitu", K::Tekst, 4, NU},
    {"HuurToeslagSitu", K::Tekst, 4, NU},
    {"KindOpvangSitu", K::Tekst, 4, NU},
    {"KindBudgetSitu", K::Tekst, 4, NU},
    {"VerborgenPersoon", K::Tekst, 1, NU},
    {"UitGevraagdDoor", K::Int, 0, NU},
    {"VaVerzondenDoor", K::Int, 0, NU},
    {"OpParkeerLijst", K::Tekst, 1, NU},
    {"XtraJaar", K::Tekst, 1, NU},
    {"Aang1eXVerzon", K::Datum, 0, NU},
    {"BlokRegJN", K::Tekst, 1, NU},
    {"C_VoorVA", K::Tekst, 1, NU},
    {"DatumOntvangst", K::Datum, 0, NU},
    {"Waarschuwingen", K::Int, 0, NU},
    {"StatusOmsch", K::Tekst, 255, NU},
    {"AanwijsStatus", K::Int, 0, NU},
    {"Motivering", K::Tekst, 150, NU},
};
// A client has one row per year in a table. The constraints are built with the name of the table
// being created, so tables that share this layout do not all pass the name TavUitExtraJaar.
// LockGebruikerID is not checked against TavGebruikers, unlike the three user columns here.
constexpr TConstraintDef cUitExtraJaar[] = {
    {C::ForeignKey, "AssistentID", "TavGebruikers", nullptr},
    {C::ForeignKey, "Assistent2ID", "TavGebruikers", nullptr},
    {C::ForeignKey, "AccordantID", "TavGebruikers", nullptr},
    {C::ForeignKey, "KlantID", "TavKlanten", nullptr, " ON DELETE CASCADE "},
    {C::PrimaryKey, "KlantID,Jaar"},
};

// Column names reach the CREATE TABLE exactly as they are spelled here. Respelling one changes new
// tables only, and statements that use the old name would fail on them.
constexpr TTabelKolomDef kKantorenJaren[] = {
    {"ID", K::Auto, 0, NN},
    {"KantoorID", K::Int, 0, NN},
    {"Jaar", K::Int, 0, NN},
    {"InleverSchemaDitJaar", K::Blob, 0, NU},
    {"Flag", K::Int, 0, NU},
    {"UitstelXMLVolgNr", K::Int, 0, NU},
    {"UitstelXMLDatum", K::Datum, 0, NU},
    {"AanPostenXMLVolgNr", K::Int, 0, NU},
    {"AanPostenXMLDatum", K::Datum, 0, NU},
    {"IbSO_XMLVolgNr", K::Int, 0, NU},
    {"IbSO_XMLDatum", K::Datum, 0, NU},
    {"VpbSchat_XMLVolgNr", K::Int, 0, NU},
    {"VpbSchat_XMLDatum", K::Datum, 0, NU},
    {"EKAbest_VolgNr", K::Int, 0, NU},
    {"InleverschemaSBU", K::Blob, 0, NU},
    {"InleverWaaarschuwingSBU", K::Blob, 0, NU},
    {"TerugkoppelingUitstel", K::Blob, 0, NU},
    {"Waarschuwingen", K::Blob, 0, NU},
    {"DatumInleverschema", K::Datum, 0, NU},
    {"DatumInleverWaarschuwing", K::Datum, 0, NU},
    {"DatumServiceBerichtUitstel", K::Datum, 0, NU},
    {"WhatsNew", K::Int, 0, NU},
};
// Only the office is checked. An office that has year rows cannot be deleted, as there is no
// cascade.
constexpr TConstraintDef cKantorenJaren[] = {
    {C::ForeignKey, "KantoorID", "TavKantoren", nullptr},
    {C::PrimaryKey, "ID"},
};
// Rows are numbered by ID, so finding the row of one office and year relies on this index and not
// on the key.
constexpr const char* iKantorenJaren[] = {"KantoorID,Jaar"};

// The certificate itself is not a column: Blobtabel names a storage table and BlobID the row in
// it. Both have to be filled together.
constexpr TTabelKolomDef kCertificaten[] = {
    {"ID", K::Auto, 0, NN},
    {"Blobtabel", K::Tekst, 50, NN},
    {"BlobID", K::Int, 0, NN},
    {"WachtwoordID", K::Int, 0, NN},
    {"KeyUsage", K::Int, 0, NN},
    {"FingerPrintMD5", K::Tekst, 255, NU},
    {"FingerPrintSHA1", K::Tekst, 255, NU},
    {"KeyLength", K::Int, 0, NU},
    {"DName", K::Tekst, 255, NU},
    {"ValidFrom", K::Datum, 0, NU},
    {"ValidTo", K::Datum, 0, NU},
    {"DatumInvoer", K::Datum, 0, NN},
    {"IssuedTo", K::Tekst, 255, NU},
    {"IssuedBy", K::Tekst, 255, NU},
    {"SerialNumber", K::Tekst, 255, NU},
    {"IdentNummer", K::Tekst, 255, NU},
    {"Flag", K::Int, 0, NN},
};
// No foreign keys: neither the blob nor WachtwoordID is checked by the database, so code that
// removes those must look after this table itself.
constexpr TConstraintDef cCertificaten[] = {
    {C::PrimaryKey, "ID"},
};

// The certificate columns come in variants with the endings _OLD, _NEW and _KEY, so several
// certificates can be recorded side by side in one row.
constexpr TTabelKolomDef kRVX[] = {
    {"ID", K::Auto, 0, NN},
    {"Omschrijving", K::Tekst, 255, NU},
    {"Opslaggebied", K::Tekst, 255, NN},
    {"BlobTabDocs", K::Tekst, 50, NN},
    {"BlobTabCerts", K::Tekst, 50, NN},
    {"ParamsID", K::Int, 0, NN},
    {"SignID", K::Int, 0, NU},
    {"DecryptID", K::Int, 0, NU},
    {"DecryptID_OLD", K::Int, 0, NU},
    {"SignID_NEW", K::Int, 0, NU},
    {"DecryptID_NEW", K::Int, 0, NU},
    {"SignID_KEY", K::Int, 0, NU},
    {"DecryptID_KEY", K::Int, 0, NU},
    {"OTPcertID", K::Int, 0, NU},
    {"LockGebruikerID", K::Int, 0, NU},
    {"Flag", K::Int, 0, NN},
};
// Eight columns refer to TavCertificaten, which therefore has to exist first on an engine that
// checks the target at creation. A certificate can be deleted only when none of the eight columns
// names it in any row. ParamsID has no foreign key.
constexpr TConstraintDef cRVX[] = {
    {C::ForeignKey, "SignID", "TavCertificaten", nullptr},
    {C::ForeignKey, "DecryptID", "TavCertificaten", nullptr},
    {C::ForeignKey, "DecryptID_OLD", "TavCertificaten", nullptr},
    {C::ForeignKey, "SignID_NEW", "TavCertificaten", nullptr},
    {C::ForeignKey, "DecryptID_NEW", "TavCertificaten", nullptr},
    {C::ForeignKey, "SignID_KEY", "TavCertificaten", nullptr},
    {C::ForeignKey, "DecryptID_KEY", "TavCertificaten", nullptr},
    {C::ForeignKey, "OTPcertID", "TavCertificaten", nullptr},
    {C::PrimaryKey, "ID"},
};

// A row belongs to a user and has no number of its own.
constexpr TTabelKolomDef kRvxDispMode[] = {
    {"GebruikerID", K::Int, 0, NN},
    {"RvxID", K::Int, 0, NU},
    {"DisplayMode", K::Int, 0, NU},
    {"DatumMutatie", K::Datum, 0, NU},
};
// GebruikerID alone is the key, so a user has one row in total and not one per RvxID. Deleting the
// TavRVX row removes the whole row, not just the reference; the user then has no stored
// DisplayMode.
constexpr TConstraintDef cRvxDispMode[] = {
    {C::ForeignKey, "RvxID", "TavRVX", nullptr, " ON DELETE CASCADE "},
    {C::ForeignKey, "GebruikerID", "TavGebruikers", nullptr, " ON DELETE CASCADE "},
    {C::PrimaryKey, "GebruikerID"},
};

// Periode, BelastingMiddel and SubNummer are stored as plain numbers, without a reference to
// TavAangifte or the code tables. A row thus keeps its own copy of what was sent and does not
// depend on a return that still exists.
constexpr TTabelKolomDef kVerzendInfo[] = {
    {"ID", K::Auto, 0, NN},
    {"BerichtGUID", K::Tekst, 50, NN},
    {"RvxID", K::Int, 0, NN},
    {"FiNummer", K::Tekst, 20, NN},
    {"Jaar", K::Int, 0, NN},
    {"BelastingMiddel", K::Int, 0, NN},
    {"Periode", K::Int, 0, NN},
    {"SubNummer", K::Int, 0, NN},
    {"Runnummer", K::Int, 0, NN},
    {"KlantID", K::Int, 0, NU},
    {"GebruikerID", K::Int, 0, NU},
    {"VerzendMedium", K::Tekst, 1, NN},
    {"Blobtabel", K::Tekst, 50, NN},
    {"KlantAkkoordVia", K::Int, 0, NU},
    {"PartnerGUID", K::Tekst, 50, NU},
    {"VerzendDocumentID", K::Int, 0, NU},
    {"VerzendVerslagID", K::Int, 0, NU},
    {"OntvangstberichtID", K::Int, 0, NU},
    {"MHIberichtID", K::Int, 0, NU},
    {"Achternaam", K::Tekst, 50, NU},
    {"Naam", K::Tekst, 50, NU},
    {"Bestandsnaam", K::Tekst, 50, NU},
    {"WelkProgramma", K::Int, 0, NU},
    {"DatumGemaakt", K::Datum, 0, NU},
    {"DatumAkkoord", K::Datum, 0, NU},
    {"DatumVerzonden", K::Datum, 0, NU},
    {"DatumBevestigd", K::Datum, 0, NU},
    {"MailFile", K::Tekst, 128, NU},
    {"VerzendStatus", K::Int, 0, NU},
    {"BankUploadedOp", K::Datum, 0, NU},
    {"FoutCode", K::Int, 0, NU},
    {"Toelichting", K::Tekst, 255, NU},
    {"PinCode", K::Blob, 0, NU},
    {"JNPinCode", K::Tekst, 1, NU},
    {"MHIresponse", K::Tekst, 255, NU},
    {"ServerResponse", K::Tekst, 255, NU},
    {"Gearchiveerd", K::Bool, 0, NN},
    {"Flag", K::Int, 0, NN},
    {"BijwerkenNodig", K::Bool, 0, NU},
};
// BerichtGUID is unique beside the auto-number, so recording the same message twice is refused.
// PartnerGUID and the four document and message numbers are not checked. KlantID, GebruikerID and
// RvxID have no cascade, so those rows cannot be deleted while a message refers to them.
constexpr TConstraintDef cVerzendInfo[] = {
    {C::PrimaryKey, "ID"},
    {C::Unique, "BerichtGUID"},
    {C::ForeignKey, "KlantID", "TavKlanten", nullptr},
    {C::ForeignKey, "GebruikerID", "TavGebruikers", nullptr},
    {C::ForeignKey, "RvxID", "TavRVX", nullptr},
};
// Five strings, so five indexes of one column each; a single string with commas would make one
// index over five columns.
constexpr const char* iVerzendInfo[] = {"BerichtGUID", "VerzendStatus", "RvxID", "Gearchiveerd", "Flag"};

// OntvangenBestandID belongs with Blobtabel, as BlobID does elsewhere, and has no foreign key for
// the same reason: the table it points into differs per row.
constexpr TTabelKolomDef kOntvangstInfo[] = {
    {"ID", K::Auto, 0, NN},
    {"RvxID", K::Int, 0, NN},
    {"Blobtabel", K::Tekst, 50, NN},
    {"OntvangenBestandID", K::Int, 0, NU},
    {"SoortBericht", K::Int, 0, NN},
    {"Omschrijving", K::Tekst, 255, NU},
    {"Datum", K::Datum, 0, NU},
    {"MailFile", K::Tekst, 128, NU},
    {"OntvangstStatus", K::Int, 0, NU},
    {"MigratieStatus", K::Int, 0, NU},
    {"FoutCode", K::Int, 0, NU},
    {"Toelichting", K::Tekst, 255, NU},
    {"Gearchiveerd", K::Bool, 0, NN},
    {"Resultaten", K::Blob, 0, NU},
    {"Flag", K::Int, 0, NN},
};
// Nothing forbids two rows for the same received file; only ID is unique. A TavRVX row with
// received messages cannot be deleted.
constexpr TConstraintDef cOntvangstInfo[] = {
    {C::PrimaryKey, "ID"},
    {C::ForeignKey, "RvxID", "TavRVX", nullptr},
};

// A pure link table: a row says only that one document belongs under another.
constexpr TTabelKolomDef kSubDocumenten[] = {
    {"HoofdDocumentID", K::Int, 0, NN},
    {"SubDocumentID", K::Int, 0, NN},
};
// The two sides behave differently. Deleting the main document removes its links, though not the
// documents under it; deleting a subdocument is refused while a link to it exists.
constexpr TConstraintDef cSubDocumenten[] = {
    {C::ForeignKey, "HoofdDocumentID", "TavDocumenten", nullptr, " ON DELETE CASCADE "},
    {C::ForeignKey, "SubDocumentID", "TavDocumenten", nullptr},
    {C::PrimaryKey, "HoofdDocumentID,SubDocumentID"},
};

constexpr TTabelKolomDef kConversie[] = {
    {"DocumentID_VJ", K::Int, 0, NN},
    {"DocumentID_DJ", K::Int, 0, NN},
    {"DatumMutatie", K::Datum, 0, NN},
};
// DocumentID_VJ is the key, so a document occurs once on that side, while several rows may share
// one DocumentID_DJ. Deleting the first document takes the row along; deleting the second is
// refused until the row is gone.
constexpr TConstraintDef cConversie[] = {
    {C::ForeignKey, "DocumentID_DJ", "TavDocumenten", nullptr},
    {C::ForeignKey, "DocumentID_VJ", "TavDocumenten", nullptr, " ON DELETE CASCADE "},
    {C::PrimaryKey, "DocumentID_VJ"},
};

// The longer parts of a query are K::Blob columns; only Tekst has a fixed limit, of 255
// characters.
constexpr TTabelKolomDef kAdvQuery[] = {
    {"ID", K::Auto, 0, NN},
    {"RecStatus", K::Int, 0, NU},
    {"Soort", K::Int, 0, NU},
    {"GebruikerID", K::Int, 0, NU},
    {"Tekst", K::Tekst, 255, NU},
    {"Constructie", K::Blob, 0, NU},
    {"SQLTekst", K::Blob, 0, NU},
    {"Notitie", K::Blob, 0, NU},
    {"DBUpdateNummer", K::Int, 0, NU},
    {"GridKolommen", K::Blob, 0, NU},
};
// GebruikerID has no foreign key, so a stored query does not stop its user from being deleted and
// remains afterwards.
constexpr TConstraintDef cAdvQuery[] = {
    {C::PrimaryKey, "ID"},
};

// The text columns other than Foutmelding are short, with 15 characters for ComputerName and
// VersieNr, so a writer has to fit its values to them. WelkProgramma is text here but a number in
// TavVerzendInfo.
constexpr TTabelKolomDef kFoutMeldingen[] = {
    {"ID", K::Auto, 0, NN},
    {"Datum", K::Datum, 0, NN},
    {"Foutmelding", K::MaxTekst, 0, NU},
    {"WelkProgramma", K::Tekst, 15, NU},
    {"VersieNr", K::Tekst, 15, NU},
    {"SubForm", K::Tekst, 25, NU},
    {"ActiveDialog", K::Tekst, 25, NU},
    {"DocumentID", K::Int, 0, NU},
    {"Bestandsnaam", K::Tekst, 150, NU},
    {"ComputerName", K::Tekst, 15, NU},
    {"GebruikerID", K::Int, 0, NU},
};
// Without foreign keys an error can be recorded even when its DocumentID or GebruikerID refers to
// nothing, and old rows do not prevent the deletion of documents or users.
constexpr TConstraintDef cFoutMeldingen[] = {
    {C::PrimaryKey, "ID"},
};

constexpr TTabelKolomDef kMigratie[] = {
    {"ID", K::Auto, 0, NN},
    {"DatumGemaakt", K::Datum, 0, NN},
    {"MigratieStatus", K::Int, 0, NN},
    {"AangifteDocID", K::Int, 0, NU},
    {"DatumMigratie", K::Datum, 0, NU},
    {"ServerResponse", K::Tekst, 40, NU},
};
// AangifteDocID has no cascade and is not unique: a document can occur in several migration rows,
// and it cannot be deleted until they are gone.
constexpr TConstraintDef cMigratie[] = {
    {C::ForeignKey, "AangifteDocID", "TavDocumenten", nullptr},
    {C::PrimaryKey, "ID"},
};

// The rights are those of the role qx_user: what the advisers' own actions
// read and write. DELETE only where such an action removes rows: emptying the
// recycle bin (TavConversie), a request deleted from its bin (TavOpvraag), an
// authorisation that an active client takes over (TavSBAstatus), a migration
// state reset in the migration manager (TavMigratie), and the link tables.
constexpr TTabelDef kEigen[] = {
    {"TavAangifte", kAangifte, cAangifte, iAangifte, R::SelectInsertUpdate},
    {"TavStatusRegel", kStatusRegel, cStatusRegel, {}, R::SelectInsertUpdate},
    {"TavTaken", kTaken, cTaken, {}, R::SelectInsertUpdate},
    {"TavOpvraag", kOpvraag, cOpvraag, {}, R::SelectInsertDeleteUpdate},
    {"TavNotitie", kNotitie, cNotitie, iNotitie, R::SelectInsertDeleteUpdate},
    {"TavBezwaar", kBezwaar, cBezwaar, {}, R::SelectInsertUpdate},
    {"TavTaakCode", kTaakCode, cTaakCode, {}, R::SelectInsertUpdate},
    {"TavStatusCode", kStatusCode, cStatusCode, {}, R::SelectInsertUpdate},
    {"TavPeriode", kPeriode, cPeriode, {}, R::SelectInsertUpdate},
    {"TavBelastingMiddel", kBelastingMiddel, cBelastingMiddel, {}, R::SelectInsertUpdate},
    {"TavBezwaarBeroepCode", kBezwaarBeroepCode, cBezwaarBeroepCode, {}, R::SelectInsertUpdate},
    {"TavAanslagCode", kAanslagCode, cAanslagCode, {}, R::Select},
    {"TavFunctieCode", kFunctieCode, cFunctieCode, {}, R::SelectInsertDeleteUpdate},
    {"TavAantekening", kAantekening, cAantekening, iAantekening, R::SelectInsertDeleteUpdate},
    {"TavSubBedrijven", kSubBedrijven, cSubBedrijven, {}, R::SelectInsertUpdate},
    {"TavKlantenGebruikers", kKlantenGebruikers, cKlantenGebruikers, {}, R::SelectInsertDeleteUpdate},
    {"TavBtwJaar", kBtwJaar, cBtwJaar, iBtwJaar, R::SelectInsertUpdate},
    {"TavSBAstatus", kSBAstatus, cSBAstatus, iSBAstatus, R::SelectInsertDeleteUpdate},
    {"TavUitExtraJaar", kUitExtraJaar, cUitExtraJaar, {}, R::SelectInsertDeleteUpdate},
    {"TavKantorenJaren", kKantorenJaren, cKantorenJaren, iKantorenJaren, R::SelectInsertDeleteUpdate},
    {"TavCertificaten", kCertificaten, cCertificaten, {}, R::SelectInsertUpdate},
    {"TavRVX", kRVX, cRVX, {}, R::SelectInsertUpdate},
    {"TavRvxDispMode", kRvxDispMode, cRvxDispMode, {}, R::SelectInsertDeleteUpdate},
    {"TavVerzendInfo", kVerzendInfo, cVerzendInfo, iVerzendInfo, R::SelectInsertUpdate},
    {"TavOntvangstInfo", kOntvangstInfo, cOntvangstInfo, {}, R::SelectInsertUpdate},
    {"TavSubDocumenten", kSubDocumenten, cSubDocumenten, {}, R::SelectInsertDeleteUpdate},
    {"TavConversie", kConversie, cConversie, {}, R::SelectInsertDeleteUpdate},
    {"TavAdvQuery", kAdvQuery, cAdvQuery, {}, R::SelectInsertDeleteUpdate},
    {"TavFoutMeldingen", kFoutMeldingen, cFoutMeldingen, {}, R::SelectInsertUpdate},
    {"TavMigratie", kMigratie, cMigratie, {}, R::SelectInsertDeleteUpdate},
};

}  // namespace

// Gives the privilege list as it is written in a GRANT statement.
QString RechtenTekst(TTabelRechten rechten)
{
    switch (rechten) {
    case TTabelRechten::Select:
        return QStringLiteral("SELECT");
    case TTabelRechten::SelectInsertUpdate:
        return QStringLiteral("SELECT, INSERT, UPDATE");
    case TTabelRechten::SelectInsertDeleteUpdate:
        return QStringLiteral("SELECT, INSERT, DELETE, UPDATE");
    }
    // Reached only for a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new value is not handled.
    return QString();
}

QStringList KolomLijst(const char* kolommen)
{
    // Splitting an empty text would give a list with one empty name; null and "" must give no
    // columns at all.
    if (kolommen == nullptr || *kolommen == 0)
        return {};
    // The parts are not trimmed. "KlantID,Jaar" gives two usable names, but a space after the
    // comma would become part of the second name, so the lists above are written without spaces.
    return QString::fromLatin1(kolommen).split(QLatin1Char(','));
}

// A view on the constant array, valid as long as the program runs. Its order is not an order of
// creation: TavAangifte comes first but refers to TavPeriode and TavTaakCode further down. A
// caller that creates several tables has to put the referred ones first where the engine demands
// it.
std::span<const TTabelDef> EigenTabellen()
{
    return kEigen;
}

// Looks the layout up by name, so moving the entry within kEigen does no harm.
const TTabelDef& KlantJaarTabelDef()
{
    for (const TTabelDef& def : kEigen)
        if (qstrcmp(def.naam, "TavUitExtraJaar") == 0)
            return def;
    // The entry must remain in kEigen with exactly this spelling, as the comparison is
    // case-sensitive. Without it, control would arrive here, which is undefined behaviour.
    Q_UNREACHABLE();
}

const TTabelDef* ZoekTabelDef(const QString& naam)
{
    // The own tables are searched before the base tables, so an own layout wins if a name occurs
    // in both. The loop takes the layouts by reference, so the returned pointer leads into the
    // catalogue and not to a copy.
    for (auto groep : {EigenTabellen(), BasisTabellen()})
        for (const TTabelDef& def : groep)
            if (naam.compare(QLatin1String(def.naam), Qt::CaseInsensitive) == 0)
                return &def;
    // An unknown name is not an error here, unlike in MaakEigenTabel: the caller has to test for
    // null. A table made under another name with a shared layout is found only if its own name is
    // in the catalogue.
    return nullptr;
}

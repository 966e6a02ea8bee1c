// The layouts of the base tables of a client database: clients, persons,
// companies, addresses, offices, users, documents and their links, document
// kinds, program users, tax offices, assessments, electronic assessment copies,
// the database information row, the auto filter and the blob storage tables.
// They hold every column that the program reads, writes or used to add during
// a schema upgrade, so that a new database is complete at once.
#include "database/tabelcatalogus.h"

namespace {

using namespace catalogusnotatie;

// The key is a text of up to 40 characters and not a counter, so whoever creates the row must
// supply it. The layout itself does not hold the table to one row: a second DbGUID makes a second
// row.
constexpr TTabelKolomDef kDatabaseInfo[] = {
    {"DbGUID", K::Tekst, 40, NN},
    {"UpdateNummer", K::Int, 0, NU},
    {"UpdateOk", K::Bool, 0, NU},
    {"MajorVersion", K::Int, 0, NU},
    {"MinorVersion", K::Int, 0, NU},
    {"Informatie", K::Tekst, 255, NU},
    {"IsBackUp", K::Bool, 0, NU},
    {"DatumBackUp", K::Datum, 0, NU},
    {"DatumAanmaak", K::Datum, 0, NU},
    {"DatumMutatie", K::Datum, 0, NU},
    {"Instellingen", K::Blob, 0, NU},
};
constexpr TConstraintDef cDatabaseInfo[] = {
    {C::PrimaryKey, "DbGUID"},
};

// Persons, companies and offices refer to addresses by plain integers (AdresID, BezoekAdresID,
// PostAdresID) for which no foreign key is declared. The database therefore does not refuse an
// address number without a row, and code that removes an address has to look after those columns
// itself.
constexpr TTabelKolomDef kAdressen[] = {
    {"ID", K::Auto, 0, NN},
    {"StraatPostbus", K::Tekst, 255, NU},
    {"Huisnr", K::Tekst, 25, NU},
    {"Huisnr2", K::Tekst, 25, NU},
    {"Postcode", K::Tekst, 10, NU},
    {"Plaats", K::Tekst, 255, NU},
    {"Land", K::Tekst, 255, NU},
    {"Locatie", K::Tekst, 255, NU},
    {"DatumInvoer", K::Datum, 0, NU},
    {"DatumMutatie", K::Datum, 0, NU},
};
constexpr TConstraintDef cAdressen[] = {
    {C::PrimaryKey, "ID"},
};

// BECONnr has ten characters here, in TavEKA and in TavEkaStatus, where it is part of the primary
// key. Change the three lengths together, or a value that fits one table will not fit another.
constexpr TTabelKolomDef kKantoren[] = {
    {"ID", K::Auto, 0, NN},
    {"BECONnr", K::Tekst, 10, NU},
    {"Kantoornaam", K::Tekst, 255, NU},
    {"Kantoornaam_A", K::Tekst, 255, NU},
    {"BezoekAdresID", K::Int, 0, NU},
    {"PostAdresID", K::Int, 0, NU},
    {"Telefoon", K::Tekst, 25, NU},
    {"Fax", K::Tekst, 25, NU},
    {"Email", K::Tekst, 255, NU},
    {"EKAblobTabel", K::Tekst, 50, NU},
    {"InleverSchema", K::Blob, 0, NU},
    {"KiParticulierenNr", K::Int, 0, NU},
    {"KiOndernemersNr", K::Int, 0, NU},
    {"MtvBijzUitstel", K::Tekst, 255, NU},
    {"RvxID", K::Int, 0, NU},
    {"BSNofFiConsulent", K::Tekst, 9, NU},
    {"BSNvoorToeslagen", K::Tekst, 9, NU},
    {"HandelsRegisterNummer", K::Tekst, 25, NU},
    {"KoepelOrganisatie", K::Tekst, 255, NU},
    {"VexilorTenant", K::Tekst, 40, NU},
    {"LockGebruikerID", K::Int, 0, NU},
    {"DatumInvoer", K::Datum, 0, NU},
    {"DatumMutatie", K::Datum, 0, NU},
};
// TavRVX is not in the list of BasisTabellen, so it has to exist before this key can be laid. Of
// the reference columns only RvxID is checked by the database; the address columns and
// LockGebruikerID are not.
constexpr TConstraintDef cKantoren[] = {
    {C::ForeignKey, "RvxID", "TavRVX"},
    {C::PrimaryKey, "ID"},
};

// The only key is ID. Nothing in the layout makes Gebruikersnaam unique, so code that looks up a
// user by name has to reckon with more than one row.
constexpr TTabelKolomDef kGebruikers[] = {
    {"ID", K::Auto, 0, NN},
    {"Gebruikersnaam", K::Tekst, 128, NN},
    {"KantoorID", K::Int, 0, NU},
    {"Naam", K::Tekst, 255, NU},
    {"TelefoonNr", K::Tekst, 25, NU},
    {"Email", K::Tekst, 255, NU},
    {"Manager1ID", K::Int, 0, NU},
    {"Manager2ID", K::Int, 0, NU},
    {"FunctieCode", K::Int, 0, NU},
    {"BijwerkenNodig", K::Bool, 0, NU},
    {"GebrVoorvoegsels", K::Tekst, 80, NU},
    {"GebrTussenvoegsels", K::Tekst, 20, NU},
    {"GebrAchternaam", K::Tekst, 80, NU},
    {"Flag", K::Int, 0, NN, "1"},
    {"DatumInvoer", K::Datum, 0, NU},
    {"DatumMutatie", K::Datum, 0, NU},
};
// The fourth value names the target column, here Code. The keys to TavKlanten, whose primary key
// is ID, leave that value out.
constexpr TConstraintDef cGebruikers[] = {
    {C::ForeignKey, "FunctieCode", "TavFunctieCode", "Code"},
    {C::PrimaryKey, "ID"},
};

// The parent row of a person or a company: both tables take their KlantID from the ID handed out
// here, so the client row has to be inserted first. Nothing in the layout stops one client from
// having a row in both tables, or in neither.
constexpr TTabelKolomDef kKlanten[] = {
    {"ID", K::Auto, 0, NN},
    {"KantoorID", K::Int, 0, NU},
    {"Klantnummer", K::Tekst, 50, NU},
    {"Inspectiecode", K::Int, 0, NU},
    {"TypeKlant", K::Tekst, 20, NU},
    {"TeamDossierNr", K::Tekst, 50, NU},
    {"DatumKlantSinds", K::Datum, 0, NU},
    {"DatumKlantTot", K::Datum, 0, NU},
    {"VolMachtOntvangen", K::Datum, 0, NU},
    {"KlantGUID", K::Tekst, 40, NU},
    {"SpecialFilter", K::Tekst, 1, NU},
    {"Flag", K::Int, 0, NN, "1"},
    {"LockGebruikerID", K::Int, 0, NU},
};
constexpr TConstraintDef cKlanten[] = {
    {C::PrimaryKey, "ID"},
};

// SoFiNummer is text of nine characters, so a number such as 012345678 keeps its leading zero.
// VulKlantVanNummer joins on this column by equality; a change of its type or notation changes
// which send rows find their client.
constexpr TTabelKolomDef kPersonen[] = {
    {"KlantID", K::Int, 0, NN},
    {"AdresID", K::Int, 0, NU},
    {"PartnerID", K::Int, 0, NU},
    {"Titel", K::Tekst, 50, NU},
    {"Voornaam", K::Tekst, 80, NU},
    {"Voorvoegsels", K::Tekst, 80, NU},
    {"Voorvoegsels_A", K::Tekst, 80, NU},
    {"Tussenvoegsels", K::Tekst, 20, NU},
    {"Tussenvoegsels_A", K::Tekst, 20, NU},
    {"Achternaam", K::Tekst, 80, NU},
    {"Achternaam_A", K::Tekst, 80, NU},
    {"Achtervoegsels", K::Tekst, 50, NU},
    {"Functie", K::Tekst, 255, NU},
    {"Afdeling", K::Tekst, 255, NU},
    {"Telefoon", K::Tekst, 25, NU},
    {"TelefoonWerk", K::Tekst, 25, NU},
    {"TelefoonMobiel", K::Tekst, 25, NU},
    {"Fax", K::Tekst, 25, NU},
    {"Email", K::Tekst, 255, NU},
    {"GeboorteDatum", K::Datum, 0, NU},
    {"DatumOverlijden", K::Datum, 0, NU},
    {"SoFiNummer", K::Tekst, 9, NU},
    {"Geslacht", K::Tekst, 1, NU},
    {"DatumInvoer", K::Datum, 0, NU},
    {"DatumMutatie", K::Datum, 0, NU},
};
// KlantID is primary and foreign key at once: a client has at most one person row, and that row
// cannot exist without its client. PartnerID and AdresID are not checked by the database.
constexpr TConstraintDef cPersonen[] = {
    {C::ForeignKey, "KlantID", "TavKlanten"},
    {C::PrimaryKey, "KlantID"},
};

// Clients are looked up by personal number, surname and fiscal number.
constexpr const char* iPersonen[] = {"SoFiNummer", "Achternaam"};

// KlantID is a plain integer and not a counter, because the number comes from TavKlanten. FiNummer
// has room for 20 characters against 9 for the SoFiNummer of a person, so a value that fits here
// need not fit there.
constexpr TTabelKolomDef kBedrijven[] = {
    {"KlantID", K::Int, 0, NN},
    {"Bedrijfsnaam", K::Tekst, 255, NU},
    {"Bedrijfsnaam_A", K::Tekst, 255, NU},
    {"BezoekAdresID", K::Int, 0, NU},
    {"PostAdresID", K::Int, 0, NU},
    {"ContactPersoonID", K::Int, 0, NU},
    {"Telefoon", K::Tekst, 25, NU},
    {"Fax", K::Tekst, 25, NU},
    {"Website", K::Tekst, 255, NU},
    {"Email", K::Tekst, 255, NU},
    {"FiNummer", K::Tekst, 20, NU},
    {"KvKNummer", K::Tekst, 20, NU},
    {"Vennootschap", K::Bool, 0, NU},
    {"BetaaltVPB", K::Bool, 0, NU},
    {"BetaaltBTW", K::Bool, 0, NU},
    {"BetaaltLB", K::Bool, 0, NU},
    {"BTWHoofdBdrGUID", K::Tekst, 40, NU},
    {"DatumInvoer", K::Datum, 0, NU},
    {"DatumMutatie", K::Datum, 0, NU},
};
// The same one-to-one tie to TavKlanten as for persons. ContactPersoonID and the two address
// columns have no foreign key.
constexpr TConstraintDef cBedrijven[] = {
    {C::ForeignKey, "KlantID", "TavKlanten"},
    {C::PrimaryKey, "KlantID"},
};

// VulKlantVanNummer joins the send rows to the companies on this column.
constexpr const char* iBedrijven[] = {"FiNummer"};

// Code has the same type and length as TavDocumenten.SoortDocument, between which no foreign key
// is declared. Widen both together, and do not count on the database to refuse a document kind
// that has no row here.
constexpr TTabelKolomDef kSoortDocumenten[] = {
    {"Code", K::Tekst, 50, NN},
    {"Toepassing", K::Tekst, 50, NU},
    {"Extentie", K::Tekst, 10, NU},
    {"Jaar", K::Int, 0, NU},
    {"Omschrijving", K::Tekst, 255, NU},
};
constexpr TConstraintDef cSoortDocumenten[] = {
    {C::PrimaryKey, "Code"},
};

// Flag starts at 1, the value that GetAangifteDocument demands before it accepts a document; 0
// puts the document in the recycle bin. Blobtabel holds a table name as text, and a foreign key
// can only point to one fixed table, so the database cannot check BlobID.
constexpr TTabelKolomDef kDocumenten[] = {
    {"ID", K::Auto, 0, NN},
    {"Flag", K::Int, 0, NN, "1"},
    {"Bestandsnaam", K::Tekst, 255, NU},
    {"Omschrijving", K::Tekst, 255, NU},
    {"SoortDocument", K::Tekst, 50, NU},
    {"AlleenLezen", K::Bool, 0, NU},
    {"LockGebruikerID", K::Int, 0, NU},
    {"BlobID", K::Int, 0, NU},
    {"Blobtabel", K::Tekst, 50, NU},
    {"DatumInvoer", K::Datum, 0, NU},
    {"DatumMutatie", K::Datum, 0, NU},
};
constexpr TConstraintDef cDocumenten[] = {
    {C::PrimaryKey, "ID"},
};

constexpr TTabelKolomDef kKlantenDocumenten[] = {
    {"KlantID", K::Int, 0, NN},
    {"DocumentID", K::Int, 0, NN},
    {"Kenmerk", K::Tekst, 3, NU},
    {"Flag", K::Int, 0, NU},
};
// The pair is the key, so a link exists once: client 5 and document 9 can be joined by one row
// only, with one Kenmerk, while client 6 may have a row for document 9 too. Both the client and
// the document must exist before the link, and the link has to go before either of them is
// deleted.
constexpr TConstraintDef cKlantenDocumenten[] = {
    {C::ForeignKey, "KlantID", "TavKlanten"},
    {C::ForeignKey, "DocumentID", "TavDocumenten"},
    {C::PrimaryKey, "KlantID,DocumentID"},
};

constexpr TTabelKolomDef kDocumentenGebruikers[] = {
    {"GebruikerID", K::Int, 0, NN},
    {"DocumentID", K::Int, 0, NN},
    {"DatumInvoer", K::Datum, 0, NU},
    {"DatumMutatie", K::Datum, 0, NU},
};
// A user and a document are linked at most once. Recording the same pair again has to update the
// existing row, since a second insert breaks the primary key.
constexpr TConstraintDef cDocumentenGebruikers[] = {
    {C::ForeignKey, "GebruikerID", "TavGebruikers"},
    {C::ForeignKey, "DocumentID", "TavDocumenten"},
    {C::PrimaryKey, "GebruikerID,DocumentID"},
};

constexpr TTabelKolomDef kProgrammaGebruikers[] = {
    {"GebruikerID", K::Int, 0, NN},
    {"Programma", K::Tekst, 50, NN},
    {"OpslagTabel", K::Tekst, 50, NU},
    {"Instellingen", K::Blob, 0, NU},
};
// One row for each user and program, so the settings of a user in two programs are two rows. The
// program name is part of the key and carries no foreign key; a different spelling makes a
// separate row.
constexpr TConstraintDef cProgrammaGebruikers[] = {
    {C::ForeignKey, "GebruikerID", "TavGebruikers"},
    {C::PrimaryKey, "GebruikerID,Programma"},
};

// BeCode is supplied by the writer and not generated. Inspectiecode in TavKlanten and TavEKA is an
// integer as well, but without a foreign key to this table, so a code may occur there that has no
// row here.
constexpr TTabelKolomDef kInspecties[] = {
    {"BeCode", K::Int, 0, NN},
    {"Plaats", K::Tekst, 25, NU},
    {"SoortInsp", K::Tekst, 7, NU},
    {"Regio", K::Tekst, 25, NU},
    {"Straat", K::Tekst, 25, NU},
    {"PcStraat", K::Tekst, 7, NU},
    {"Postbus", K::Tekst, 25, NU},
    {"PcPostbus", K::Tekst, 7, NU},
    {"AntwoordNr", K::Tekst, 25, NU},
    {"PcAntwNr", K::Tekst, 7, NU},
    {"TelefoonNr", K::Tekst, 25, NU},
    {"FaxNr", K::Tekst, 25, NU},
    {"PostPlaats", K::Tekst, 25, NU},
    {"BezoekPlaats", K::Tekst, 25, NU},
};
constexpr TConstraintDef cInspecties[] = {
    {C::PrimaryKey, "BeCode"},
};

// repareerAanslagen copies TavEKA.Aanslagsoort into AanslagCode and TavEKA.Status into WijktAf, so
// each pair must keep the same type and length. The amounts are whole numbers, and only
// BelastbaarBedragExt and BelastingExt are money columns; they hold the same two amounts as
// BelastbaarBedrag and Belasting.
constexpr TTabelKolomDef kAanslagen[] = {
    {"ID", K::Auto, 0, NN},
    {"KlantID", K::Int, 0, NU},
    {"Jaar", K::Int, 0, NU},
    {"BelastingSoort", K::Int, 0, NU},
    {"AanslagCode", K::Tekst, 20, NU},
    {"Omschrijving", K::Tekst, 255, NU},
    {"BelastbaarBedrag", K::Int, 0, NU},
    {"Belasting", K::Int, 0, NU},
    {"Datum", K::Datum, 0, NU},
    {"EkaID", K::Int, 0, NU},
    {"Aanslagnummer", K::Tekst, 20, NU},
    {"Belastbaar2", K::Int, 0, NU},
    {"Belasting2", K::Int, 0, NU},
    {"Belastbaar3", K::Int, 0, NU},
    {"Belasting3", K::Int, 0, NU},
    {"HeffingsKortingen", K::Int, 0, NU},
    {"HeffingsRente", K::Int, 0, NU},
    {"Tariefaanpassing", K::Int, 0, NU},
    {"AftrekEldersBlst", K::Int, 0, NU},
    {"Boetes", K::Int, 0, NU},
    {"Betaald", K::Int, 0, NU},
    {"Flag", K::Int, 0, NU},
    {"WijktAf", K::Int, 0, NU},
    {"Toelichting", K::Tekst, 255, NU},
    {"AangifteID", K::Int, 0, NU},
    {"BelastbaarBedragExt", K::Geld, 0, NU},
    {"BelastingExt", K::Geld, 0, NU},
};
// EkaID has no foreign key, so an assessment can name a copy that does not exist. The inner join
// in repareerAanslagen passes over such rows. TavAangifte is not in the list of BasisTabellen and
// must exist before the key is laid.
constexpr TConstraintDef cAanslagen[] = {
    {C::ForeignKey, "AangifteID", "TavAangifte"},
    {C::PrimaryKey, "ID"},
};

// Dagtekening is a date column but UitersteBetDtm is text, so SQL compares and sorts the latter by
// character. The value 'ZO' in BelastingCode makes repareerAanslagen set the kind of the linked
// assessment to 180.
constexpr TTabelKolomDef kEKA[] = {
    {"ID", K::Auto, 0, NN},
    {"KlantID", K::Int, 0, NU},
    {"Bestelnummer", K::Int, 0, NU},
    {"BelastingSoort", K::Int, 0, NU},
    {"Aanslagsoort", K::Tekst, 20, NU},
    {"BelastingCode", K::Tekst, 20, NU},
    {"Aanslagnummer", K::Tekst, 20, NU},
    {"Belastingjaar", K::Int, 0, NU},
    {"Dagtekening", K::Datum, 0, NU},
    {"Aanslagperiode", K::Tekst, 20, NU},
    {"Inspectiecode", K::Int, 0, NU},
    {"FiNummer", K::Tekst, 20, NU},
    {"BECONnr", K::Tekst, 10, NU},
    {"TeamDossierNr", K::Tekst, 50, NU},
    {"Gelezen", K::Bool, 0, NU},
    {"DocumentID", K::Int, 0, NU},
    {"Flag", K::Int, 0, NU},
    {"DatumInvoer", K::Datum, 0, NU},
    {"Status", K::Int, 0, NU},
    {"Trefnaam", K::Tekst, 50, NU},
    {"UitersteBetDtm", K::Tekst, 255, NU},
    {"IsSBA", K::Bool, 0, NU},
    {"BerichtSoort", K::Int, 0, NU},
    {"VolgNummer", K::Int, 0, NU},
    {"Periode", K::Int, 0, NU},
    {"OntvangstInfoID", K::Int, 0, NU},
};
// OntvangstInfoID may only name an existing row of TavOntvangstInfo, a table outside the list of
// BasisTabellen. KlantID and DocumentID are not checked by the database.
constexpr TConstraintDef cEKA[] = {
    {C::ForeignKey, "OntvangstInfoID", "TavOntvangstInfo"},
    {C::PrimaryKey, "ID"},
};

// There is no counter column here: a row is known only by its Bestelnummer and BECONnr together,
// and both have to be known before it can be written.
constexpr TTabelKolomDef kEkaStatus[] = {
    {"KlantID", K::Int, 0, NU},
    {"Bestelnummer", K::Int, 0, NN},
    {"BECONnr", K::Tekst, 10, NN},
    {"FiNummer", K::Tekst, 20, NU},
    {"BelastingSoort", K::Int, 0, NU},
    {"OntvangtEKA", K::Bool, 0, NU},
    {"Flag", K::Int, 0, NU},
    {"ProcesStatus", K::Int, 0, NU},
    {"Proces", K::Int, 0, NU},
    {"DatumBESANN", K::Datum, 0, NU},
    {"Toestemming", K::Tekst, 1, NU},
    {"OrigineelBestNr", K::Int, 0, NU},
    {"RecordInBatchJN", K::Tekst, 1, NU},
    {"BerichtGUID", K::Tekst, 50, NU},
};
// The same Bestelnummer may occur under different BECONnr values, so a query on the number alone
// can give several rows.
constexpr TConstraintDef cEkaStatus[] = {
    {C::PrimaryKey, "Bestelnummer,BECONnr"},
};
// For finding the rows of one Bestelnummer whatever their BECONnr.
constexpr const char* iEkaStatus[] = {"Bestelnummer"};

// The auto filter of secured databases: its presence limits the client lists
// of users outside qx_lijstop to their personal client list.
constexpr TTabelKolomDef kAutoFilter[] = {
    {"ID", K::Auto, 0, NN},
    {"GebruikerID", K::Int, 0, NU},
    {"Omschrijving", K::Tekst, 255, NU},
    {"DatumMutatie", K::Datum, 0, NU},
};
constexpr TConstraintDef cAutoFilter[] = {
    {C::PrimaryKey, "ID"},
};

// DocumentID and KlantID are plain integers without a foreign key, so a stored blob can outlast
// the document or client it names.
constexpr TTabelKolomDef kOpslag[] = {
    {"ID", K::Auto, 0, NN},
    {"DocumentID", K::Int, 0, NU},
    {"KlantID", K::Int, 0, NU},
    {"Jaar", K::Int, 0, NU},
    {"Blob", K::Blob, 0, NU},
};
constexpr TConstraintDef cOpslag[] = {
    {C::PrimaryKey, "ID"},
};

// Kept apart from the list in BasisTabellen, so code that walks that list does not meet this table
// and has to ask OpslagtabelDef for it. Its rights do not include deleting.
constexpr TTabelDef kOpslagDef = {"Standaardopslagtabel", kOpslag, cOpslag, {}, R::SelectInsertUpdate};

}  // namespace

// Builds the list once, at the first call, and gives out a view of it. A table stands after the
// tables of this list that its foreign keys name: TavKlanten before TavPersonen, TavGebruikers and
// TavDocumenten before TavDocumentenGebruikers. Keep that order when adding a table. The right to
// delete is given to the link tables, program users, inspections, the auto filter and the
// client-year table; documents, for instance, lack it and are put aside through their Flag.
std::span<const TTabelDef> BasisTabellen()
{
    // The client-year table of the program year has the layout of the
    // extra-year table; its keys are named after its own name.
    static const TTabelDef kBasis[] = {
        {"TavDatabaseInfo", kDatabaseInfo, cDatabaseInfo, {}, R::SelectInsertUpdate},
        {"TavAdressen", kAdressen, cAdressen, {}, R::SelectInsertUpdate},
        {"TavKantoren", kKantoren, cKantoren, {}, R::SelectInsertUpdate},
        {"TavGebruikers", kGebruikers, cGebruikers, {}, R::SelectInsertUpdate},
        {"TavKlanten", kKlanten, cKlanten, {}, R::SelectInsertUpdate},
        {"TavPersonen", kPersonen, cPersonen, iPersonen, R::SelectInsertUpdate},
        {"TavBedrijven", kBedrijven, cBedrijven, iBedrijven, R::SelectInsertUpdate},
        {"TavSoortDocumenten", kSoortDocumenten, cSoortDocumenten, {}, R::SelectInsertUpdate},
        {"TavDocumenten", kDocumenten, cDocumenten, {}, R::SelectInsertUpdate},
        {"TavKlantenDocumenten", kKlantenDocumenten, cKlantenDocumenten, {}, R::SelectInsertDeleteUpdate},
        {"TavDocumentenGebruikers", kDocumentenGebruikers, cDocumentenGebruikers, {},
         R::SelectInsertDeleteUpdate},
        {"TavProgrammaGebruikers", kProgrammaGebruikers, cProgrammaGebruikers, {}, R::SelectInsertDeleteUpdate},
        {"TavInspecties", kInspecties, cInspecties, {}, R::SelectInsertDeleteUpdate},
        {"TavAanslagen", kAanslagen, cAanslagen, {}, R::SelectInsertUpdate},
        {"TavEKA", kEKA, cEKA, {}, R::SelectInsertUpdate},
        {"TavEkaStatus", kEkaStatus, cEkaStatus, iEkaStatus, R::SelectInsertUpdate},
        {"TavAutoFilter", kAutoFilter, cAutoFilter, {}, R::SelectInsertDeleteUpdate},
        {"TavUitSchatVelden", KlantJaarTabelDef().kolommen, KlantJaarTabelDef().constraints, {},
         R::SelectInsertDeleteUpdate},
    };
    // The span does not own the rows; it stays valid after the return only because the array is
    // static. With an ordinary local array the caller would read destroyed memory.
    return kBasis;
}

// The reference points to a constant that lives as long as the program, so callers may keep it.
const TTabelDef& OpslagtabelDef()
{
    return kOpslagDef;
}

/*
 * Creates tables from the column and constraint layouts of the catalogue. The entry points pick a
 * layout, a table name and a role, and come together in MaakCatalogusTabel, which lets
 * MaakElementen turn the layout into CREATE TABLE elements. What refers to the table (indexes,
 * later defaults, the grant, the first rows of TavFunctieCode) follows only once it exists. Column
 * defaults take one of two paths: inside the column type on SQLite, as a separate step on other
 * providers.
 */
#include "database/tabelaanmaak.h"

#include "database/beheerderrechten.h"
#include "database/datamodule.h"
#include "database/schemadefinitie.h"
#include "database/schemaoperaties.h"
#include "database/sqlbuilders.h"
#include "database/sqlexecutors.h"
#include "database/sqldialect.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

namespace {

// One initial row of TavFunctieCode. The text is read as Latin-1 when it is inserted.
struct TFunctieCode {
    int code;
    const char* omschrijving;
};

// The functions of users, written into a new TavFunctieCode in this order.
constexpr TFunctieCode kFunctieCodes[] = {
    {700, "Vennoot"},        {600, "Directeur"},     {500, "Fiscalist"},
    {400, "Adviseur"},       {300, "Aangiftemaker"}, {200, "Kantoormedewerker"},
};

// True when the auto-number type of the dialect carries the primary key by
// itself (SQLite), so that a primary key on that column alone is not
// declared a second time.
bool AutoNummerDraagtSleutel(const TTabelDef& def, const TConstraintDef& c)
{
    // The dialect is recognised by the text of its auto-number type, so this test follows that
    // text and not the provider kind.
    if (c.soort != TConstraintSoort::PrimaryKey || !SqlTypeAutoNummer.contains(QLatin1String("PRIMARY KEY")))
        return false;
    // A key over several columns, such as "AangifteID,TaakCode", is still declared as a constraint
    // of its own.
    const QStringList kolommen = KolomLijst(c.kolommen);
    if (kolommen.size() != 1)
        return false;
    // With "ID" as key and ID as K::Auto column, as in TavAangifte, the answer is true. With
    // "Code" as key on a K::Int column, as in TavTaakCode, it is false and the key is written out.
    for (const TTabelKolomDef& k : def.kolommen)
        if (k.soort == TKolomSoort::Auto && kolommen.front().compare(QLatin1String(k.naam), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The column type text; on SQLite, which cannot add a default afterwards,
// with the column's default.
QString KolomType(const TTavDataModule& dm, const TTabelKolomDef& k)
{
    // For SubNummer of TavAangifte, whose default is "0", SQLite gets "DEFAULT 0" after the type.
    // Other providers get the bare type here and the default through ZetDefault in
    // MaakCatalogusTabel.
    QString type = KolomTypeTekst(k.soort, k.lengte);
    if (k.standaard != nullptr && dm.ProviderSoort() == providersoort::SQLite)
        type += QStringLiteral("DEFAULT ") + QLatin1String(k.standaard);
    return type;
}

QStringList MaakElementen(const TTavDataModule& dm, const TTabelDef& def, const QString& naam)
{
    QStringList elementen;
    for (const TTabelKolomDef& k : def.kolommen) {
        // The name becomes statement text and cannot be a bound parameter, so it is checked before
        // it is used.
        ControleerSchemaNaam(QLatin1String(k.naam));
        elementen << MaakKolomElement(QLatin1String(k.naam), KolomType(dm, k), k.nietNull);
    }
    for (const TConstraintDef& c : def.constraints) {
        const QStringList kolommen = KolomLijst(c.kolommen);
        switch (c.soort) {
        case TConstraintSoort::PrimaryKey:
            if (!AutoNummerDraagtSleutel(def, c))
                elementen << MaakPrimaryKey(naam, kolommen);
            break;
        case TConstraintSoort::Unique:
            elementen << MaakUnique(naam, kolommen);
            break;
        case TConstraintSoort::ForeignKey: {
            // Without refKolommen the key points at ID: "KlantID" refers to TavKlanten(ID), while
            // "Periode" with "Code" refers to TavPeriode(Code). The addition is pasted behind it
            // unchanged, so it brings its own spaces.
            const QStringList ref = c.refKolommen ? KolomLijst(c.refKolommen) : QStringList{QStringLiteral("ID")};
            elementen << MaakForeignKey(naam, kolommen, QLatin1String(c.refTabel), ref) +
                             (c.toevoeging ? QLatin1String(c.toevoeging) : QLatin1String());
            break;
        }
        }
    }
    return elementen;
}

}  // namespace

// An existing table is accepted by name alone; its columns are not compared with the layout. The
// name check and TableExists run outside the try blocks, so an exception from them reaches the
// caller.
bool MaakCatalogusTabel(TTavDataModule& dm, const TTabelDef& def, bool grant, const QString& naamArg,
                        const QString& rolArg)
{
    const QString naam = naamArg.isEmpty() ? QLatin1String(def.naam) : naamArg;
    const QString rol = rolArg.isEmpty() ? QxUserRol() : rolArg;
    ControleerSchemaNaam(naam);
    if (TableExists(dm, naam)) {
        // The task codes grant again on an existing table, so that a database
        // whose grant once failed gets it at the next upgrade.
        if (grant && naam.compare(QLatin1String("TavTaakCode"), Qt::CaseInsensitive) == 0 &&
            IsBeveiligdeDatabase(dm)) {
            // A failed repeat of the grant is reported but leaves the answer true, because the
            // table is there.
            try {
                GrantAanRol(dm, naam, def.rechten, rol);
            } catch (const ETavFout& e) {
                FoutMelding(e.Melding(), true);
            }
        }
        return true;
    }
    try {
        MaakTabel(dm, naam, MaakElementen(dm, def, naam));
        for (const char* index : def.indexen)
            MaakIndex(dm, KolomLijst(index), true, naam);
        // SQLite already received these defaults in KolomType.
        if (dm.ProviderSoort() != providersoort::SQLite)
            for (const TTabelKolomDef& k : def.kolommen)
                if (k.standaard != nullptr)
                    ZetDefault(dm, naam, QLatin1String(k.naam), QLatin1String(k.standaard));
        if (grant)
            GrantAanRol(dm, naam, def.rechten, rol);
        // Reached only for a newly created table, so a later call does not insert the same codes
        // again.
        if (naam.compare(QLatin1String("TavFunctieCode"), Qt::CaseInsensitive) == 0)
            for (const TFunctieCode& f : kFunctieCodes)
                VoegFunctieCodeToe(dm, f.code, QString::fromLatin1(f.omschrijving));
        return true;
    } catch (const ETavFout& e) {
        ErrorMessage(QStringLiteral("Fout bij aanmaken tabel ") + naam + QStringLiteral(": \r\n") + e.Melding(),
                     TMsgDlgType::mtError, mb::OK, false, 0);
        return false;
    }
}

QStringList CatalogusElementen(const TTavDataModule& dm, const TTabelDef& def, const QString& naam)
{
    return MaakElementen(dm, def, naam);
}

// The name is matched without regard to case, and the table is created with the spelling of the
// catalogue.
bool MaakEigenTabel(TTavDataModule& dm, const QString& tabel, bool grant)
{
    for (const TTabelDef& def : EigenTabellen())
        if (tabel.compare(QLatin1String(def.naam), Qt::CaseInsensitive) == 0)
            return MaakCatalogusTabel(dm, def, grant);
    throw ETavFout(QStringLiteral("MaakEigenTabel: onbekende tabel ") + tabel);
}

bool MaakKlantJaarTabel(TTavDataModule& dm, bool grant, const QString& tabel)
{
    return MaakCatalogusTabel(dm, KlantJaarTabelDef(), grant, tabel);
}

bool MaakOpslagtabel(TTavDataModule& dm, const QString& tabel, bool grant)
{
    // "TavB_Advies" gives the role "Advies". "Standaardopslagtabel" gives an empty role, which
    // MaakCatalogusTabel replaces by QxUserRol().
    const QString naam = tabel.trimmed();
    const QString prefix = QStringLiteral("TavB_");
    const QString rol = naam.startsWith(prefix, Qt::CaseInsensitive) ? naam.mid(prefix.size()) : QString();
    return MaakCatalogusTabel(dm, OpslagtabelDef(), grant, naam, rol);
}

// The column names must stay equal to those in kFunctieCode, and 255 is the width of Omschrijving
// there.
bool VoegFunctieCodeToe(TTavDataModule&, int code, const QString& omschrijving)
{
    return InsertRecord(QStringLiteral("TavFunctieCode"),
                        {QStringLiteral("Code"), QStringLiteral("Omschrijving"), QStringLiteral("Flag")},
                        {SqlIntWaarde(true, code), SqlTekstWaarde(omschrijving, 255), SqlIntWaarde(true, 1)});
}

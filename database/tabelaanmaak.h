#pragma once

// Creating the tables of the catalogue (tabelcatalogus.h). Every create
// routine runs the same steps: nothing when the table exists; otherwise the
// CREATE TABLE with the columns and constraints in catalogue order, the
// indexes (an index of that name is left alone), the column defaults, on a
// secured database the GRANT to qx_user, and for TavFunctieCode its six
// initial rows. The answer is true when the table exists afterwards; a
// failure is reported as "Fout bij aanmaken tabel " + table + ": \r\n" +
// message and answers false. The indexes, defaults, grant and initial rows
// report their own database errors and do not make the routine fail.

#include "database/tabelcatalogus.h"

#include <QString>
#include <QStringList>

class TTavDataModule;

// Creates a table of the catalogue under its own name (or, for the layouts
// shared by several tables, under the given name); the grant goes to the
// given role, qx_user when none is given.
bool MaakCatalogusTabel(TTavDataModule& dm, const TTabelDef& def, bool grant, const QString& naam = QString(),
                        const QString& rol = QString());

// Creates one of the thirty own tables by name; raises ETavFout for a name
// that is not one of them.
bool MaakEigenTabel(TTavDataModule& dm, const QString& tabel, bool grant);

// A client-year table under the given name, with the layout of TavUitExtraJaar.
bool MaakKlantJaarTabel(TTavDataModule& dm, bool grant, const QString& tabel);

// A blob storage table: "Standaardopslagtabel", or "TavB_" + group, whose
// rights on a secured database go to the group's role only (the members of
// a document group are the only ones who read its documents).
bool MaakOpslagtabel(TTavDataModule& dm, const QString& tabel, bool grant);

// The column and constraint elements of a table's CREATE TABLE in the
// current dialect, as its create routine writes them.
QStringList CatalogusElementen(const TTavDataModule& dm, const TTabelDef& def, const QString& naam);

// Inserts one TavFunctieCode row with Flag 1; the statement reports its own failure.
bool VoegFunctieCodeToe(TTavDataModule& dm, int code, const QString& omschrijving);

// The create routines of the thirty tables.
inline bool MaakTabelAangifte(TTavDataModule& dm, bool grant) { return MaakEigenTabel(dm, "TavAangifte", grant); }
inline bool MaakTabelStatusRegel(TTavDataModule& dm, bool grant) { return MaakEigenTabel(dm, "TavStatusRegel", grant); }
inline bool MaakTabelTaken(TTavDataModule& dm, bool grant) { return MaakEigenTabel(dm, "TavTaken", grant); }
inline bool MaakTabelOpvraag(TTavDataModule& dm, bool grant) { return MaakEigenTabel(dm, "TavOpvraag", grant); }
inline bool MaakTabelNotitie(TTavDataModule& dm, bool grant) { return MaakEigenTabel(dm, "TavNotitie", grant); }
inline bool MaakTabelBezwaar(TTavDataModule& dm, bool grant) { return MaakEigenTabel(dm, "TavBezwaar", grant); }
inline bool MaakTabelTaakCode(TTavDataModule& dm, bool grant) { return MaakEigenTabel(dm, "TavTaakCode", grant); }
inline bool MaakTabelStatusCode(TTavDataModule& dm, bool grant) { return MaakEigenTabel(dm, "TavStatusCode", grant); }
inline bool MaakTabelPeriode(TTavDataModule& dm, bool grant) { return MaakEigenTabel(dm, "TavPeriode", grant); }
inline bool MaakTabelBelastingMiddel(TTavDataModule& dm, bool grant)
{
    return MaakEigenTabel(dm, "TavBelastingMiddel", grant);
}
inline bool MaakTabelBezwaarBeroepCode(TTavDataModule& dm, bool grant)
{
    return MaakEigenTabel(dm, "TavBezwaarBeroepCode", grant);
}
inline bool MaakTabelAanslagCode(TTavDataModule& dm, bool grant) { return MaakEigenTabel(dm, "TavAanslagCode", grant); }
inline bool MaakTabelFunctieCode(TTavDataModule& dm, bool grant) { return MaakEigenTabel(dm, "TavFunctieCode", grant); }
inline bool MaakTabelAantekening(TTavDataModule& dm, bool grant) { return MaakEigenTabel(dm, "TavAantekening", grant); }
inline bool MaakTabelSubBedrijven(TTavDataModule& dm, bool grant)
{
    return MaakEigenTabel(dm, "TavSubBedrijven", grant);
}
inline bool MaakTabelKlantenGebruikers(TTavDataModule& dm, bool grant)
{
    return MaakEigenTabel(dm, "TavKlantenGebruikers", grant);
}
inline bool MaakTabelBtwJaar(TTavDataModule& dm, bool grant) { return MaakEigenTabel(dm, "TavBtwJaar", grant); }
inline bool MaakTabelSBAstatus(TTavDataModule& dm, bool grant) { return MaakEigenTabel(dm, "TavSBAstatus", grant); }
inline bool MaakTabelUitExtraJaar(TTavDataModule& dm, bool grant)
{
    return MaakKlantJaarTabel(dm, grant, "TavUitExtraJaar");
}
inline bool MaakTabelKantorenJaren(TTavDataModule& dm, bool grant = true)
{
    return MaakEigenTabel(dm, "TavKantorenJaren", grant);
}
inline bool MaakTabelCertificaten(TTavDataModule& dm, bool grant)
{
    return MaakEigenTabel(dm, "TavCertificaten", grant);
}
inline bool MaakTabelRVX(TTavDataModule& dm, bool grant) { return MaakEigenTabel(dm, "TavRVX", grant); }
inline bool MaakTabelRvxDispMode(TTavDataModule& dm, bool grant) { return MaakEigenTabel(dm, "TavRvxDispMode", grant); }
inline bool MaakTabelVerzendInfo(TTavDataModule& dm, bool grant) { return MaakEigenTabel(dm, "TavVerzendInfo", grant); }
inline bool MaakTabelOntvangstInfo(TTavDataModule& dm, bool grant)
{
    return MaakEigenTabel(dm, "TavOntvangstInfo", grant);
}
inline bool MaakTabelSubDocumenten(TTavDataModule& dm, bool grant)
{
    return MaakEigenTabel(dm, "TavSubDocumenten", grant);
}
inline bool MaakTabelConversie(TTavDataModule& dm, bool grant) { return MaakEigenTabel(dm, "TavConversie", grant); }
inline bool MaakTabelAdvQuery(TTavDataModule& dm, bool grant = true) { return MaakEigenTabel(dm, "TavAdvQuery", grant); }
inline bool MaakTabelFoutMeldingen(TTavDataModule& dm, bool grant)
{
    return MaakEigenTabel(dm, "TavFoutMeldingen", grant);
}
inline bool MaakTabelMigratie(TTavDataModule& dm, bool grant) { return MaakEigenTabel(dm, "TavMigratie", grant); }

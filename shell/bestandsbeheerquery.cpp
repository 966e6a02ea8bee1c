/*
 * Turns the request of the file-management window into one SELECT and reads its rows into display
 * records. MaakBestandsbeheerSQL combines the joined tables from Bron with the document condition,
 * the storage filter, the list settings and, when a search is active, the search conditions.
 * LeesBestandsbeheerLijst adds the sort order, runs the statement and computes the texts shown per
 * row. The field names in the SELECT, the sort table and the reading loop have to agree, since the
 * rows are read by name.
 */
#include "shell/bestandsbeheerquery.h"

#include "database/klantenlijst.h"
#include "database/rijhulp.h"
#include "database/sqlbuilders.h"
#include "database/tavdataset.h"
#include "foundation/sofinummer.h"

#include <QHash>
#include <QStringList>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A return counts as the user's own when the user is in at least one of these three fields, hence
// OR.
QString Gebruikersconditie(qint32 gebruikerID)
{
    return MaakOrConditie({MaakIntGelijk(QStringLiteral("TavUitSchatVelden.AssistentID"), gebruikerID),
                           MaakIntGelijk(QStringLiteral("TavUitSchatVelden.Assistent2ID"), gebruikerID),
                           MaakIntGelijk(QStringLiteral("TavUitSchatVelden.AccordantID"), gebruikerID)});
}

// The widest set of document flags the list accepts. It stays in the statement even when the
// settings are out of force; GeenConv narrows it to flag 1.
QString AlleFlags() { return MaakInConditieInts(QStringLiteral("TavDocumenten.Flag"), {1, 3, 2}); }

// autoFilter is looked at apart from the settings, so the personal client list of a login stays in
// force when instellingenVanKracht is false. The setting AssOfAcc counts only while the settings
// apply.
bool MetKlantenlijst(const TBestandsbeheerLijstVraag& vraag)
{
    return vraag.autoFilter || (vraag.instellingenVanKracht && vraag.instellingen.AssOfAcc == 1);
}

// Builds the FROM part from the inside out: each join wraps the source so far, so a table may be
// named in a condition only once it has been joined. The inner joins decide which rows exist
// (client, person, client-year record, document); the left outer joins only add data to them.
QString Bron(const TBestandsbeheerLijstVraag& vraag)
{
    // Both sources have to offer TavKlanten, because the joins below refer to its ID and Flag.
    QString bron = MetKlantenlijst(vraag) ? MaakJoinKlantenGebruiker(vraag.gebruikerID) : QStringLiteral("TavKlanten");
    bron = MaakJoin(bron, joinsoort::Inner, QStringLiteral("TavPersonen"),
                    MaakAndConditie({QStringLiteral("TavPersonen.KlantID = TavKlanten.ID"),
                                     QStringLiteral("not (TavKlanten.Flag = 0)")}));
    bron = MaakJoin(bron, joinsoort::Inner, QStringLiteral("TavUitSchatVelden"),
                    MaakAndConditie({MaakIntGelijk(QStringLiteral("TavUitSchatVelden.Jaar"), vraag.jaar),
                                     QStringLiteral("TavUitSchatVelden.KlantID = TavKlanten.ID")}));
    bron = MaakJoin(bron, joinsoort::Inner, QStringLiteral("TavKlantenDocumenten"),
                    MaakAndConditie({MaakIntGelijk(QStringLiteral("TavKlantenDocumenten.Flag"), 1),
                                     QStringLiteral("TavKlanten.ID = TavKlantenDocumenten.KlantID")}));
    bron = MaakJoin(bron, joinsoort::Inner, QStringLiteral("TavDocumenten"),
                    QStringLiteral("TavDocumenten.ID = TavKlantenDocumenten.DocumentID"));
    // A document without a matching return record must stay in the list, so this join is outer and
    // its year, period and tax conditions stand in the join itself. Moved to the WHERE they would
    // drop the rows where TavAangifte is NULL.
    bron = MaakJoin(bron, joinsoort::LeftOuter, QStringLiteral("TavAangifte"),
                    MaakAndConditie({QStringLiteral("TavAangifte.KlantID = TavKlanten.ID"),
                                     MaakIntGelijk(QStringLiteral("TavAangifte.Jaar"), vraag.jaar),
                                     MaakIntGelijk(QStringLiteral("TavAangifte.Periode"), 40),
                                     MaakIntGelijk(QStringLiteral("TavAangifte.BelastingMiddel"), 1)}));
    // Outer, because a document that nobody holds has no matching user and would otherwise vanish
    // from the list.
    bron = MaakJoin(bron, joinsoort::LeftOuter, QStringLiteral("TavGebruikers"),
                    QStringLiteral("TavDocumenten.LockGebruikerID = TavGebruikers.ID"));
    // Outer as well: without a conversion DatumConversie comes back NULL and the document is still
    // listed.
    return MaakJoin(bron, joinsoort::LeftOuter, QStringLiteral("TavConversie"),
                    QStringLiteral("TavDocumenten.ID = TavConversie.DocumentID_VJ"));
}

QString InstellingenConditie(const TBestandsbeheerLijstVraag& vraag)
{
    // With the settings out of force, as for a search that ignores them, only the flag condition
    // remains; partners, own returns and office no longer restrict.
    if (!vraag.instellingenVanKracht) return AlleFlags();
    const TInstellingenBBRec& in = vraag.instellingen;
    QStringList delen;
    delen << (in.GeenConv != 0 ? MaakIntGelijk(QStringLiteral("TavDocumenten.Flag"), 1) : AlleFlags());
    // In SQL a comparison with NULL is not true, so "<> 1" alone would also drop the records where
    // AangOfEcht was never filled in.
    if (in.GeenPartners == 1)
        delen << QStringLiteral("((TavUitSchatVelden.AangOfEcht <> 1) OR (TavUitSchatVelden.AangOfEcht IS NULL))");
    // AssOfAcc works in two places: here on the three user fields and, through MetKlantenlijst, on
    // the client source in Bron. A row has to meet both.
    if (in.AssOfAcc == 1) delen << Gebruikersconditie(vraag.gebruikerID);
    if (in.KantoorID != 0) delen << MaakIntGelijk(QStringLiteral("TavKlanten.KantoorID"), in.KantoorID);
    return MaakAndConditie(delen);
}

QString ZoekConditie(const TSelectAangifteRec& z)
{
    QStringList delen;
    // 998 is not a task of its own but stands for a range: codes above 600, such as 700, 800, 900
    // and 999, which TaakOmschrijving all shows as "Ingediend". 100 adds no condition, and any
    // other code has to match exactly. A task condition also drops documents without a return
    // record, because their code is NULL.
    if (z.TaakCode == 998)
        delen << MaakIntConditie(QStringLiteral("TavAangifte.HuidigeTaakCode"), QStringLiteral(">"), 600);
    else if (z.TaakCode != 100)
        delen << MaakIntGelijk(QStringLiteral("TavAangifte.HuidigeTaakCode"), z.TaakCode);
    if (z.MediumGezet) delen << MaakStrGelijk(QStringLiteral("TavUitSchatVelden.AangifteMedium"), z.Medium, true);
    delen << MaakLetterlijkeLikeConditie(QStringLiteral("TavDocumenten.Bestandsnaam"), z.Bestandsnaam)
          << MaakLetterlijkeLikeConditie(QStringLiteral("TavKlanten.Klantnummer"), z.Klantnummer)
          << MaakLetterlijkeLikeConditie(QStringLiteral("TavPersonen.Achternaam"), z.Achternaam)
          << MaakLetterlijkeLikeConditie(QStringLiteral("TavPersonen.SoFiNummer"), z.SofiNummer)
          << MaakTussenConditie(QStringLiteral("TavDocumenten.DatumMutatie"), z.GewijzigdVan, z.GewijzigdTot);
    // Takes out the empty parts before joining, so that only real conditions are combined with AND
    // or OR.
    delen.removeAll(QString());
    // OR applies among the search conditions only. The result goes as a single part into the AND
    // list of MaakBestandsbeheerSQL, next to the document condition and the settings.
    return z.OfEnAnd == 1 ? MaakOrConditie(delen) : MaakAndConditie(delen);
}

}  // namespace

QString MaakBestandsbeheerSQL(const TBestandsbeheerLijstVraag& vraag)
{
    // TavDocumenten and TavConversie both have a DatumMutatie, so the second gets the alias
    // DatumConversie; without it the reading loop could not tell the two dates apart by name. A
    // field added to TBestandsbeheerRij has to be added here too.
    const QString velden =
        QStringList{MaakVeldenLijst(QStringLiteral("TavKlanten"),
                                    {QStringLiteral("Klantnummer"), QStringLiteral("TypeKlant"), QStringLiteral("KantoorID")}),
                    MaakVeldenLijst(QStringLiteral("TavPersonen"),
                                    {QStringLiteral("KlantID"), QStringLiteral("SoFiNummer"), QStringLiteral("Achternaam"),
                                     QStringLiteral("Voorvoegsels"), QStringLiteral("Tussenvoegsels")}),
                    MaakVeldenLijst(QStringLiteral("TavUitSchatVelden"),
                                    {QStringLiteral("AangOfEcht"), QStringLiteral("AangifteStatus"),
                                     QStringLiteral("AangifteMedium"), QStringLiteral("AssistentID")}),
                    MaakVeldenLijst(QStringLiteral("TavDocumenten"),
                                    {QStringLiteral("ID"), QStringLiteral("Flag"), QStringLiteral("Blobtabel"),
                                     QStringLiteral("SoortDocument"), QStringLiteral("Bestandsnaam"),
                                     QStringLiteral("DatumMutatie"), QStringLiteral("AlleenLezen"),
                                     QStringLiteral("LockGebruikerID")}),
                    MaakVeldenLijst(QStringLiteral("TavAangifte"), {QStringLiteral("HuidigeTaakCode")}),
                    MaakVeldenLijst(QStringLiteral("TavGebruikers"), {QStringLiteral("Gebruikersnaam")}),
                    QStringLiteral("TavConversie.DatumMutatie as DatumConversie ")}
            .join(u',');
    QStringList waar{vraag.documentConditie, vraag.blobFilter, InstellingenConditie(vraag)};
    // The contents of vraag.zoek count only when zoekt is set; a filled record without the flag
    // has no effect.
    if (vraag.zoekt) waar << ZoekConditie(vraag.zoek);
    return QStringLiteral(" SELECT ") + velden + kCrLf + QStringLiteral(" FROM ") + Bron(vraag) +
           MaakWhere(MaakAndConditie(waar));
}

QString InstellingenStatusTekst(const TBestandsbeheerLijstVraag& vraag)
{
    if (!vraag.instellingenVanKracht) return {};
    QString tekst;
    if (vraag.instellingen.GeenConv != 0) tekst += QStringLiteral(", geen geconv. aangiften");
    if (vraag.instellingen.GeenPartners == 1) tekst += QStringLiteral(", geen partners");
    if (vraag.instellingen.AssOfAcc == 1) tekst += QStringLiteral(", alleen eigen aangiften");
    // Each part starts with a comma and a space, so cutting two characters is right whichever part
    // comes first: ", geen partners, alleen eigen aangiften" becomes "geen partners, alleen eigen
    // aangiften". An empty text stays empty.
    return tekst.mid(2);
}

QString BestandsbeheerSorteerVeld(const QString& kolom)
{
    // Maps list columns whose name is not the field to sort on. Computed columns sort on their
    // source: "Naam" on the surname, however the name is shown, and "Omschrijving" on the task
    // code, so in the order of the codes and not of the alphabet. The date columns name their
    // table because both tables have a DatumMutatie.
    static const QHash<QString, QString> velden{
        {QStringLiteral("Bestandsnaam"), QStringLiteral("TavDocumenten.Bestandsnaam")},
        {QStringLiteral("Naam"), QStringLiteral("Achternaam")},
        {QStringLiteral("Sofi"), QStringLiteral("SoFiNummer")},
        {QStringLiteral("Partner"), QStringLiteral("AangOfEcht")},
        {QStringLiteral("Gewijzigd"), QStringLiteral("TavDocumenten.DatumMutatie")},
        {QStringLiteral("DatumConversie"), QStringLiteral("TavConversie.DatumMutatie")},
        {QStringLiteral("Omschrijving"), QStringLiteral("HuidigeTaakCode")},
    };
    // A column that is not in the table is used as it stands, so its name has to be a field of the
    // statement.
    return velden.value(kolom, kolom);
}

QString BestandsbeheerNaam(const QString& achternaam, const QString& voorvoegsels, const QString& tussenvoegsels,
                           bool achternaamEerst)
{
    if (achternaamEerst)
        return achternaam + QStringLiteral(", ") + voorvoegsels + QLatin1Char(' ') + tussenvoegsels;
    QString naam;
    // Empty parts are skipped, so a missing prefix leaves no double space. Each part brings its
    // own space, so the result ends in one: "J. " + "de " + "Jansen ".
    for (const QString& deel : {voorvoegsels, tussenvoegsels, achternaam})
        if (!deel.isEmpty()) naam += deel + QLatin1Char(' ');
    return naam;
}

QString TaakOmschrijving(int taakCode)
{
    switch (taakCode) {
    case 200: return QStringLiteral("Voorbereiden");
    case 300: return QStringLiteral("Invoeren");
    case 400: return QStringLiteral("Controleren");
    case 500: return QStringLiteral("Accordering klant");
    case 600: return QStringLiteral("Verzenden");
    // The four codes from 700 up share one description; codes outside the list, 0 and 100 among
    // them, give an empty text.
    case 700:
    case 800:
    case 900:
    case 999: return QStringLiteral("Ingediend");
    default: return {};
    }
}

QList<TBestandsbeheerRij> LeesBestandsbeheerLijst(const TBestandsbeheerLijstVraag& vraag, const QString& sorteerKolom)
{
    // The default column also goes through the sort table, so an empty name sorts on
    // TavDocumenten.Bestandsnaam.
    const QString sql = MaakBestandsbeheerSQL(vraag) +
                        MaakOrderBy(BestandsbeheerSorteerVeld(sorteerKolom.isEmpty() ? QStringLiteral("Bestandsnaam")
                                                                                     : sorteerKolom));
    using rijhulp::Int;
    using rijhulp::Tekst;
    QList<TBestandsbeheerRij> lijst;
    // Eof is tested before the first read, so a result without rows gives an empty list.
    for (TTavDataSet data(cursorsoort::Statisch, sql); !data.Eof(); data.Next()) {
        TBestandsbeheerRij rij;
        rij.Klantnummer = Tekst(data, "Klantnummer");
        rij.TypeKlant = Int(data, "TypeKlant");
        rij.KantoorID = Int(data, "KantoorID");
        rij.KlantID = Int(data, "KlantID");
        rij.SoFiNummer = Tekst(data, "SoFiNummer");
        // Kept in a local variable because the row has no surname field of its own; it only serves
        // to compose Naam.
        const QString achternaam = Tekst(data, "Achternaam");
        rij.AangOfEcht = Int(data, "AangOfEcht");
        rij.AangifteStatus = Int(data, "AangifteStatus");
        rij.AangifteMedium = Tekst(data, "AangifteMedium");
        rij.AssistentID = Int(data, "AssistentID");
        rij.ID = Int(data, "ID");
        rij.Flag = Int(data, "Flag");
        rij.Blobtabel = Tekst(data, "Blobtabel");
        rij.SoortDocument = Tekst(data, "SoortDocument");
        rij.Bestandsnaam = Tekst(data, "Bestandsnaam");
        rij.DatumMutatie = rijhulp::Datum(data, "DatumMutatie");
        rij.AlleenLezen = rijhulp::Bool(data, "AlleenLezen");
        // The row keeps only whether somebody holds the document; who that is stands in
        // Gebruikersnaam, from the outer join on the same ID.
        rij.Vergrendeld = Int(data, "LockGebruikerID") != 0;
        rij.HuidigeTaakCode = Int(data, "HuidigeTaakCode");
        rij.Gebruikersnaam = Tekst(data, "Gebruikersnaam");
        rij.DatumConversie = rijhulp::Datum(data, "DatumConversie");
        // A date of 0 stands for no conversion, so the flag follows from the date and needs no
        // field of its own.
        rij.Geconverteerd = rij.DatumConversie != 0;
        // The order of the names is a matter of display, not a restriction, so it is followed even
        // when instellingenVanKracht is false.
        rij.Naam = BestandsbeheerNaam(achternaam, Tekst(data, "Voorvoegsels"), Tekst(data, "Tussenvoegsels"),
                                      vraag.instellingen.AchternaamEerst == 1);
        rij.Partner = rij.AangOfEcht != 0 ? QStringLiteral("Partner") : QString();
        // SoFiNummer keeps the number as read, while Sofi holds the formatted text for the list.
        rij.Sofi = FormatteerBSN(rij.SoFiNummer);
        rij.Omschrijving = TaakOmschrijving(rij.HuidigeTaakCode);
        lijst << rij;
    }
    return lijst;
}

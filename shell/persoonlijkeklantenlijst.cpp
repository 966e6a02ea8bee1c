/*
 * Fills a user's own and other client lists from the link table and the client tables, and changes
 * or exports those links. Filling first refreshes the link rows, then reads them, and then adds
 * the office's remaining clients that are not yet placed; a set of client IDs carries that
 * knowledge from one pass to the next. The relation letter decides which list a linked client
 * lands in, and the same letters are written when a client is moved or loaded from a file. Persons
 * and companies live in separate tables, so reading, exporting and loading handle them one after
 * the other.
 */
#include "shell/persoonlijkeklantenlijst.h"

#include "database/klanten.h"
#include "database/klantenlijst.h"
#include "database/sqlbuilders.h"
#include "database/tavdataset.h"
#include "foundation/tavfout.h"
#include "foundation/voortgangdiensten.h"
#include "foundation/veiligschrijven.h"

#include <QFile>
#include <QSet>

#include <algorithm>

namespace {

// A NULL column becomes an empty string, so names and numbers can be joined or tested without a
// separate check.
QString Veld(const TTavDataSet& rij, const QString& naam)
{
    const QVariant w = rij.Waarde(naam);
    return w.isNull() ? QString() : w.toString();
}

// Achternaam "Jansen", Voorvoegsels "A." and Tussenvoegsels "de" give "Jansen, A. de". The comma
// and the spaces are put in even when a part is empty. As the last name leads, sorting on the
// result sorts on last name.
QString PersoonNaam(const TTavDataSet& rij)
{
    return Veld(rij, QStringLiteral("Achternaam")) + QStringLiteral(", ") + Veld(rij, QStringLiteral("Voorvoegsels")) +
           QLatin1Char(' ') + Veld(rij, QStringLiteral("Tussenvoegsels"));
}

// The sort is stable: clients with equal names keep the order in which they were read, within one
// pass persons before companies.
void Sorteer(std::vector<TKlantRegel>& lijst)
{
    std::stable_sort(lijst.begin(), lijst.end(), [](const TKlantRegel& a, const TKlantRegel& b) {
        return a.Naam.compare(b.Naam, Qt::CaseInsensitive) < 0;
    });
}

// The year comes from the database, not from the system clock. Last year is looked up only when
// this year gives no match.
bool IsAssOfAcc(TTavDataModule& dm, qint32 klantID, qint32 gebruikerID)
{
    const int jaar = GetHuidigJaar(dm);
    return IsAssistentOfAccordant(klantID, jaar, gebruikerID) || IsAssistentOfAccordant(klantID, jaar - 1, gebruikerID);
}

}  // namespace

TKlantenlijsten VulKlantenlijsten(TTavDataModule& dm, qint32 gebruikerID, const TKlantenlijstKeuze& keuze)
{
    TKlantenlijsten lijsten;
    voortgang::TBereik bereik(QStringLiteral("Klantenlijst vullen"), 2);
    // This must run before the queries below, because they read the link rows it brings up to
    // date.
    BijwerkenKlantenlijst(dm, gebruikerID);
    voortgang::Stap();
    // The clients already placed in one of the two lists. The pass over the other clients skips
    // these, so that nobody shows up twice.
    QSet<qint32> bekend;
    const QString eigenRijen = MaakAndConditie({MaakIntGelijk(QStringLiteral("TavKlantenGebruikers.GebruikerID"), gebruikerID),
                                                QStringLiteral("TavKlantenGebruikers.Flag = 1")});
    const QString lijstKantoor = MaakIntGelijk(QStringLiteral("TavKlanten.KantoorID"), keuze.LijstKantoor);
    // Runs once per client table. The inner joins keep only links whose client has a row in that
    // table, so a person's link yields nothing in the company pass and the name columns always fit
    // the table.
    const auto lees = [&](const QString& tabel, bool persoon) {
        const QString velden = persoon ? QStringLiteral("TavPersonen.Achternaam, TavPersonen.Voorvoegsels, TavPersonen.Tussenvoegsels")
                                       : QStringLiteral("TavBedrijven.Bedrijfsnaam");
        const QString van = MaakJoin(MaakJoin(QStringLiteral("TavKlantenGebruikers"), joinsoort::Inner, tabel,
                                              QStringLiteral("TavKlantenGebruikers.KlantID = ") + tabel + QStringLiteral(".KlantID")),
                                     joinsoort::Inner, QStringLiteral("TavKlanten"),
                                     QStringLiteral("TavKlanten.ID = ") + tabel + QStringLiteral(".KlantID"));
        TTavDataSet rij(cursorsoort::Vooruit,
                        QStringLiteral(" SELECT TavKlanten.KantoorID, TavKlantenGebruikers.KlantID, TavKlantenGebruikers.Relatie, ") +
                            velden + QStringLiteral("\r\n FROM ") + van + MaakWhere(MaakAndConditie({eigenRijen, lijstKantoor})));
        for (; !rij.Eof(); rij.Next()) {
            TKlantRegel regel;
            regel.KlantID = rij.Waarde(QStringLiteral("KlantID")).toInt();
            regel.Relatie = Veld(rij, QStringLiteral("Relatie"));
            regel.Naam = persoon ? PersoonNaam(rij) : Veld(rij, QStringLiteral("Bedrijfsnaam"));
            // The letter is meant exactly: the column compares without case.
            // A client of neither list in this view may show among the
            // other clients below.
            if (regel.Relatie == QLatin1String("n")) {
                lijsten.Overig.push_back(regel);
                bekend.insert(regel.KlantID);
            } else if (keuze.Weergave == 1 || (keuze.Weergave == 2 && regel.Relatie == QLatin1String("j")) ||
                       (keuze.Weergave == 3 && regel.Relatie == QLatin1String("a"))) {
                lijsten.Mijn.push_back(regel);
                bekend.insert(regel.KlantID);
            }
        }
    };
    lees(QStringLiteral("TavPersonen"), true);
    lees(QStringLiteral("TavBedrijven"), false);
    voortgang::Stap();

    // In view 3 the other clients are just the rows with "n" read above, which is why OverigKop
    // gives that view a different heading.
    if (keuze.Weergave != 3) {
        voortgang::TBereik overig(QStringLiteral("Overige klanten toevoegen"), 1);
        QStringList condities{MaakIntGelijk(QStringLiteral("TavKlanten.KantoorID"), keuze.OverigKantoor),
                              QStringLiteral("TavKlanten.Flag = 1")};
        // Without this condition clients with an end date are included too.
        if (!keuze.Voormalig) condities << QStringLiteral("(TavKlanten.DatumKlantTot IS NULL)");
        const auto voegToe = [&](const QString& tabel, bool persoon) {
            const QString velden = persoon ? QStringLiteral("TavKlanten.ID, TavPersonen.Achternaam, TavPersonen.Voorvoegsels, TavPersonen.Tussenvoegsels")
                                           : QStringLiteral("TavKlanten.ID, TavBedrijven.Bedrijfsnaam");
            TTavDataSet rij(cursorsoort::Vooruit,
                            QStringLiteral(" SELECT ") + velden + QStringLiteral("\r\n FROM ") +
                                MaakJoin(QStringLiteral("TavKlanten"), joinsoort::Inner, tabel,
                                         QStringLiteral("TavKlanten.ID = ") + tabel + QStringLiteral(".KlantID")) +
                                MaakWhere(MaakAndConditie(condities)));
            for (; !rij.Eof(); rij.Next()) {
                const qint32 id = rij.Waarde(QStringLiteral("ID")).toInt();
                // The ID is also recorded here, so a client found in both tables is added once,
                // under the person's name.
                if (bekend.contains(id)) continue;
                bekend.insert(id);
                // The relation stays empty, as no link row was read for this client in this pass.
                lijsten.Overig.push_back({persoon ? PersoonNaam(rij) : Veld(rij, QStringLiteral("Bedrijfsnaam")), id, QString()});
            }
        };
        if (keuze.Personen) voegToe(QStringLiteral("TavPersonen"), true);
        if (keuze.Bedrijven) voegToe(QStringLiteral("TavBedrijven"), false);
        voortgang::Stap();
    }
    Sorteer(lijsten.Mijn);
    Sorteer(lijsten.Overig);
    return lijsten;
}

// The four outcomes: on the list gives "a" or "j", off it "n" or "x", where the first of each pair
// is for an assistant or accordant. An "n" row has to remain, since it is what places such a
// client among the others when the lists are filled again.
QString VerplaatsKlant(TTavDataModule& dm, qint32 klantID, qint32 gebruikerID, bool naarLijst)
{
    const bool assOfAcc = IsAssOfAcc(dm, klantID, gebruikerID);
    const QString relatie = naarLijst ? (assOfAcc ? QStringLiteral("a") : QStringLiteral("j"))
                                      : (assOfAcc ? QStringLiteral("n") : QStringLiteral("x"));
    KoppelKlantenGebruikers(dm, klantID, gebruikerID, relatie);
    return relatie;
}

// View 1 shows both letters, so nothing falls outside it; "n" and "x" give false in every view.
bool BuitenWeergave(int weergave, const QString& relatie)
{
    return (weergave == 2 && relatie == QLatin1String("a")) || (weergave == 3 && relatie == QLatin1String("j"));
}

QString MijnKop(int weergave, const QString& naam)
{
    switch (weergave) {
        case 2:
            return QStringLiteral("Toegevoegd aan de klantenlijst van ") + naam;
        case 3:
            return QStringLiteral("Klanten waarvoor ") + naam + QStringLiteral(" Assistent of Accordant is");
        default:
            return QStringLiteral("Persoonlijke klantenlijst van ") + naam;
    }
}

QString OverigKop(int weergave)
{
    return weergave == 3 ? QStringLiteral("Verwijderd uit persoonlijke klantenlijst") : QStringLiteral("Overige klanten");
}

// The person table is asked first and its row is decisive: a person with an empty number gives an
// empty result, without a look at the companies.
QString ZoekFiNummer(TTavDataModule&, qint32 klantID)
{
    const QString klant = MaakIntGelijk(QStringLiteral("KlantID"), klantID);
    TTavDataSet persoon(cursorsoort::Vooruit, QStringLiteral(" SELECT SoFiNummer\r\n FROM TavPersonen") + MaakWhere(klant));
    if (!persoon.Eof()) return Veld(persoon, QStringLiteral("SoFiNummer")).trimmed();
    TTavDataSet bedrijf(cursorsoort::Vooruit, QStringLiteral(" SELECT FiNummer\r\n FROM TavBedrijven") + MaakWhere(klant));
    return bedrijf.Eof() ? QString() : Veld(bedrijf, QStringLiteral("FiNummer")).trimmed();
}

// The whole content is gathered before the file is written, so a lookup that raises does so before
// the write starts. Each number ends in CR LF, which LaadKlantenlijst trims off again.
void SlaKlantenlijstOp(TTavDataModule& dm, const std::vector<TKlantRegel>& klanten, const QString& bestand)
{
    QByteArray inhoud;
    for (const TKlantRegel& klant : klanten) {
        const QString nummer = ZoekFiNummer(dm, klant.KlantID);
        if (!nummer.isEmpty()) inhoud += nummer.toLatin1() + "\r\n";
    }
    QString fout;
    if (!SchrijfBestandVeilig(bestand, inhoud, TBestandsToegang::Prive, fout)) throw ETavFout(fout);
}

int LaadKlantenlijst(TTavDataModule& dm, qint32 gebruikerID, const QString& bestand)
{
    QFile in(bestand);
    if (!in.open(QIODevice::ReadOnly)) throw ETavFout(in.errorString());
    int aantal = 0;
    while (!in.atEnd()) {
        const QString regel = QString::fromLatin1(in.readLine()).trimmed();
        if (regel.isEmpty()) continue;
        // A person takes precedence: the companies are searched only when no active person has the
        // number. Zero means no match.
        qint32 klant = ZoekActievePersoon(dm, regel);
        if (klant == 0) klant = ZoekActiefBedrijf(dm, regel);
        if (klant == 0) continue;
        KoppelKlantenGebruikers(dm, klant, gebruikerID, QStringLiteral("j"));
        // Counts matched lines, so a number that occurs twice in the file counts twice.
        ++aantal;
    }
    return aantal;
}

/*
 * Builds and runs the statements that find documents by surname, personal number, file name or
 * client number. VoerSnelZoekenUit tries an exact comparison first and a LIKE pattern only when
 * that gave no rows; for each pass SnelZoekQuery joins the source from Bron to the condition from
 * VolledigeConditie. Those two must agree on the tables: a condition may name only what the source
 * contains, and AlleenDocumenten decides that for both. ActieveAangiften uses the LIKE condition
 * for a list. Nothing is kept between calls; the input comes from TSnelZoekVraag.
 */
#include "shell/snelzoeken.h"

#include "database/klantenlijst.h"
#include "database/rijhulp.h"
#include "database/sqlbuilders.h"
#include "database/tavdataset.h"
#include "foundation/sofinummer.h"
#include "foundation/tavfout.h"

#include <limits>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kDocumenten = QStringLiteral("TavDocumenten");

// The documents of the program that are not deleted.
QString DocumentConditie(const TSnelZoekVraag& vraag)
{
    // A row whose Flag is NULL drops out too, because in SQL the negated comparison is then
    // unknown, not true.
    return MaakAndConditie({QStringLiteral("not (TavDocumenten.Flag = 0)"),
                            MaakStrGelijk(QStringLiteral("TavDocumenten.SoortDocument"), vraag.soortDocument, true)});
}

// Only a file name can be searched without the client tables. With klantFilter set the joins are
// needed even then, so that documents without an active client link stay out.
bool AlleenDocumenten(const TSnelZoekVraag& vraag)
{
    return vraag.soort == zoeksoort::Bestandsnaam && !vraag.klantFilter;
}

// The source of the search: the clients with their persons and their
// active links to this program's documents, or the documents alone.
QString Bron(const TSnelZoekVraag& vraag)
{
    if (AlleenDocumenten(vraag)) return kDocumenten;
    const QString klanten =
        vraag.autoFilter ? MaakJoinKlantenGebruiker(vraag.gebruikerID) : QStringLiteral("TavKlanten");
    // The inner joins repeat a document for each matching person and link, so statements on this
    // source need the DISTINCT that the callers add.
    const QString personen = MaakJoin(klanten, joinsoort::Inner, QStringLiteral("TavPersonen"),
                                      QStringLiteral("TavKlanten.ID = TavPersonen.KlantID"));
    const QString koppelingen =
        MaakJoin(personen, joinsoort::Inner, QStringLiteral("TavKlantenDocumenten"),
                 MaakAndConditie({QStringLiteral("TavKlanten.ID = TavKlantenDocumenten.KlantID"),
                                  MaakIntGelijk(QStringLiteral("TavKlantenDocumenten.Flag"), 1)}));
    // The document condition sits in the join here. For the documents alone there is no join, and
    // VolledigeConditie adds it to the WHERE part instead.
    return MaakJoin(koppelingen, joinsoort::Inner, kDocumenten,
                    MaakAndConditie({QStringLiteral("TavDocumenten.ID = TavKlantenDocumenten.DocumentID"),
                                     DocumentConditie(vraag)}));
}

// The whole condition of a pass: the search, the storage tables and, for
// the documents alone, their kind.
QString VolledigeConditie(const TSnelZoekVraag& vraag, TZoekPas pas, bool& overslaan)
{
    const QString zoek = SnelZoekConditie(vraag, pas, overslaan);
    // The empty text means that the pass is skipped, not that there is no restriction; callers
    // must look at overslaan before using it.
    if (overslaan) return {};
    QStringList delen{zoek, vraag.blobFilter};
    if (AlleenDocumenten(vraag)) delen << DocumentConditie(vraag);
    return MaakAndConditie(delen);
}

QString Velden() { return MaakVeldenLijst(kDocumenten, {QStringLiteral("ID"), QStringLiteral("Flag")}); }

}  // namespace

qint32 DocumentIdUitZoektekst(const QString& tekst)
{
    if (tekst.size() < 2 || !tekst.startsWith(u'#')) return 0;
    const QString getal = tekst.mid(1);
    // toLongLong would also accept a sign or surrounding spaces, so "#+5" has to be refused here.
    for (const QChar c : getal)
        if (c < u'0' || c > u'9') return 0;
    bool ok = false;
    const qlonglong n = getal.toLongLong(&ok);
    // Digits that overflow 64 bits clear ok. "#2147483648" does convert, but is one above the
    // largest qint32 and gives 0, as does "#0".
    if (!ok || n <= 0 || n > std::numeric_limits<qint32>::max()) return 0;
    return static_cast<qint32>(n);
}

QString SnelZoekConditie(const TSnelZoekVraag& vraag, TZoekPas pas, bool& overslaan)
{
    overslaan = false;
    const bool exact = pas == TZoekPas::Exact;
    const QString& tekst = vraag.tekst;
    if (vraag.soort == zoeksoort::Achternaam) {
        const QString veld = QStringLiteral("TavPersonen.Achternaam");
        return exact ? MaakStrGelijk(veld, tekst, true) : MaakLetterlijkeLikeConditie(veld, tekst);
    }
    if (vraag.soort == zoeksoort::Bsn) {
        const QString veld = QStringLiteral("TavPersonen.SoFiNummer");
        if (exact) {
            // Any other length leaves the exact pass out, so a part such as "1234" is looked for
            // by the LIKE pass alone.
            overslaan = tekst.size() != 9;
            return overslaan ? QString() : MaakStrGelijk(veld, tekst, true);
        }
        return MaakLetterlijkeLikeConditie(veld, tekst);
    }
    if (vraag.soort == zoeksoort::Bestandsnaam) {
        if (!exact) return MaakLetterlijkeLikeConditie(QStringLiteral("TavDocumenten.Bestandsnaam"), tekst);
        // "#45" compares the document ID with 45. With extension "A22a", "jansen" becomes
        // "jansen.A22a", while "jansen.a22a" stays as typed because letter case is ignored in this
        // check. The LIKE pass does none of this and takes the text literally.
        QString naam = tekst.trimmed();
        if (const qint32 id = DocumentIdUitZoektekst(naam); id > 0) return MaakIntGelijk(QStringLiteral("TavDocumenten.ID"), id);
        const QString ext = QLatin1Char('.') + vraag.extensie;
        if (!naam.contains(ext, Qt::CaseInsensitive)) naam += ext;
        return MaakStrGelijk(QStringLiteral("TavDocumenten.Bestandsnaam"), naam, true);
    }
    if (vraag.soort == zoeksoort::Klantnummer) {
        const QString veld = QStringLiteral("TavKlanten.Klantnummer");
        return exact ? MaakStrGelijk(veld, tekst, true) : MaakLetterlijkeLikeConditie(veld, tekst);
    }
    // An empty kind ends here as well, so callers without a search must not ask for a condition.
    throw ETavFout(QStringLiteral("Foutieve zoekvoorwaarde in dlgSnelzoeken"));
}

QString SnelZoekQuery(const TSnelZoekVraag& vraag, TZoekPas pas)
{
    bool overslaan = false;
    const QString conditie = VolledigeConditie(vraag, pas, overslaan);
    // VoerSnelZoekenUit takes the empty statement as the sign to go on to the next pass.
    if (overslaan) return {};
    return QStringLiteral(" SELECT  DISTINCT ") + Velden() + kCrLf + QStringLiteral(" FROM ") + Bron(vraag) +
           MaakWhere(conditie);
}

TSnelZoekUitkomst VoerSnelZoekenUit(const TSnelZoekVraag& vraag)
{
    TSnelZoekUitkomst uitkomst;
    for (const TZoekPas pas : {TZoekPas::Exact, TZoekPas::Like}) {
        if (pas == TZoekPas::Like && vraag.soort == zoeksoort::Bsn && vraag.tekst.size() == 9) {
            // A whole personal number that is not there is not looked for in parts.
            uitkomst.soort = TSnelZoekUitkomst::GeenBsn;
            return uitkomst;
        }
        const QString sql = SnelZoekQuery(vraag, pas);
        if (sql.isEmpty()) continue;
        TTavDataSet rijen(cursorsoort::Statisch, sql);
        // Rows are distinct pairs of ID and Flag, so a document reached through two clients still
        // counts as one hit. One or more exact hits end the search; the LIKE pass cannot widen
        // them.
        if (rijen.RecordCount() == 1) {
            uitkomst.soort = TSnelZoekUitkomst::Gevonden;
            uitkomst.id = rijhulp::Int(rijen, QStringLiteral("ID"));
            uitkomst.flag = rijhulp::Int(rijen, QStringLiteral("Flag"));
            return uitkomst;
        }
        if (rijen.RecordCount() > 1) {
            uitkomst.soort = TSnelZoekUitkomst::Meerdere;
            return uitkomst;
        }
    }
    uitkomst.soort = TSnelZoekUitkomst::Geen;
    return uitkomst;
}

QString GeenAangiftenMelding(const TSnelZoekVraag& vraag, TSnelZoekUitkomst::Soort soort)
{
    if (soort == TSnelZoekUitkomst::GeenBsn)
        return QStringLiteral("Geen aangiften gevonden voor ") + vraag.soort + QLatin1Char(' ') + vraag.tekst;
    return QStringLiteral("Geen aangiften gevonden die voldoen aan de voorwaarde:\r\n") + vraag.soort +
           QStringLiteral(" = ") + vraag.tekst;
}

QList<TAangifteDocumentRij> ActieveAangiften(const TSnelZoekVraag& vraag)
{
    // The starting point is the plain list. Only a kind and a text together replace both source
    // and condition; replacing one alone could leave the condition naming tables that are not
    // joined.
    QString bron = kDocumenten;
    QString conditie = MaakAndConditie({DocumentConditie(vraag), vraag.blobFilter});
    if (!vraag.soort.isEmpty() && !vraag.tekst.isEmpty()) {
        bool overslaan = false;
        conditie = VolledigeConditie(vraag, TZoekPas::Like, overslaan);
        bron = Bron(vraag);
    }
    // The sort column must stay among the selected fields, since SELECT DISTINCT does not allow
    // ordering by a column outside them.
    const QString sql = QStringLiteral(" SELECT  DISTINCT ") +
                        MaakVeldenLijst(kDocumenten, {QStringLiteral("ID"), QStringLiteral("Flag"),
                                                      QStringLiteral("Bestandsnaam"), QStringLiteral("Omschrijving"),
                                                      QStringLiteral("DatumMutatie")}) +
                        kCrLf + QStringLiteral(" FROM ") + bron + MaakWhere(conditie) +
                        MaakOrderBy(QStringLiteral("TavDocumenten.Bestandsnaam"));
    QList<TAangifteDocumentRij> lijst;
    for (TTavDataSet rijen(cursorsoort::Statisch, sql); !rijen.Eof(); rijen.Next()) {
        // Vergrendeld, AlleenLezen and Geconverteerd are not part of the query and keep their
        // default false here.
        TAangifteDocumentRij rij;
        rij.ID = rijhulp::Int(rijen, QStringLiteral("ID"));
        rij.Flag = rijhulp::Int(rijen, QStringLiteral("Flag"));
        rij.Bestandsnaam = rijen.Waarde(QStringLiteral("Bestandsnaam")).toString();
        rij.Omschrijving = rijen.Waarde(QStringLiteral("Omschrijving")).toString();
        rij.DatumMutatie = rijhulp::DatumTijd(rijen, QStringLiteral("DatumMutatie"));
        lijst << rij;
    }
    return lijst;
}

int TelAangiften(const TSnelZoekVraag& vraag)
{
    // Neither the search nor blobFilter counts here, so the number can be higher than the length
    // of the list from ActieveAangiften.
    TTavDataSet rij(cursorsoort::Vooruit, QStringLiteral(" SELECT COUNT(*) AS Aantal\r\n FROM TavDocumenten") +
                                             MaakWhere(DocumentConditie(vraag)));
    return rij.Eof() ? 0 : rij.Waarde(QStringLiteral("Aantal")).toInt();
}

QString SnelZoekTekstBijSluiten(const QString& soort, const QString& tekst, QString& fout)
{
    fout.clear();
    if (soort != zoeksoort::Bsn) return tekst;
    QString cijfers;
    for (const QChar c : tekst)
        if (c >= u'0' && c <= u'9') cijfers += c;
    // "12.345.678" is first reduced to eight digits and then becomes "012345678", which goes
    // through the test below like any typed nine digits.
    if (cijfers.size() == 8) cijfers.prepend(u'0');
    // Shorter or longer numbers are not tested, which keeps searching on a part possible. The
    // digits are returned even when fout is filled, so the caller must check fout first.
    if (cijfers.size() == 9 && !IsGeldigElfproefNummer(cijfers))
        fout = QStringLiteral("Het opgegeven BSN/Sofinr (") + cijfers + QStringLiteral(")  is niet correct.");
    return cijfers;
}

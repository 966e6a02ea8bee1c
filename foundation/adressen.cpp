/*
 * Checks and formats postcodes, addresses, e-mail addresses and licence plates as typed by a user.
 * The postcode functions share one set of allowed characters, and the formatter uses the validity
 * test to decide on its layout. An address check by country name first reduces the country to a
 * code and then passes the fields to the check by code, which gathers all messages in one text.
 */
#include "foundation/adressen.h"

#include "foundation/getallen.h"
#include "foundation/tekstfuncties.h"

namespace {

// Only ASCII digits count, unlike QChar::isDigit, which also accepts digits of other scripts.
bool IsCijfer(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

const TTekenSet& CijfersEnHoofdletters()
{
    static const TTekenSet set = TTekenSet::Bereik('0', '9').VoegBereik('A', 'Z');
    return set;
}

// Each message ends in line feed, carriage return (in that order).
void VoegMeldingToe(QString& meldingen, const QString& melding) { meldingen += melding + QStringLiteral("\n\r"); }

}  // namespace

bool IsGeldigePostcode(const QString& tekst)
{
    // Separators vanish before the length test, so "1234-AB" is valid, while "1234 ab" shrinks to
    // "1234" and fails.
    const QString p = HoudTekens(tekst, CijfersEnHoofdletters());
    if (p.size() != 6) return false;
    if (p[0] < u'1' || p[0] > u'9') return false;
    for (int i = 1; i < 4; ++i)
        if (!IsCijfer(p[i])) return false;
    return p[4] >= u'A' && p[4] <= u'Z' && p[5] >= u'A' && p[5] <= u'Z';
}

QString FormatteerPostcode(const QString& tekst)
{
    // Upper-casing must come before the filter, which would otherwise drop small letters: "1234ab"
    // becomes "1234 AB".
    const QString p = HoudTekens(Hoofdletters(tekst), CijfersEnHoofdletters());
    if (IsGeldigePostcode(p)) return p.left(4) + u' ' + p.mid(4);
    // A text that is no Dutch postcode is still returned filtered, without its spaces and signs,
    // and cut to 15 characters.
    return p.left(15);
}

bool IsNederland(const QString& land)
{
    // An empty country counts as the Netherlands, so such an address gets the strict Dutch checks.
    if (land.isEmpty()) return true;
    for (const char* nl : {"Nederland", "NL", "NLD", "NED"})
        if (ZelfdeGenormaliseerd(land, QString::fromLatin1(nl))) return true;
    return false;
}

bool ControleerAdresMetLand(const QString& straat, const QString& huisnummer, const QString& toevoeging,
                            QString& meldingen, const QString& land, const QString& plaats,
                            const QString& postcode)
{
    meldingen.clear();
    // A wholly empty address is an error here but is accepted by ControleerAdresVelden, so this
    // test must come first. A country on its own does not count as an address.
    if (straat.isEmpty() && huisnummer.isEmpty() && toevoeging.isEmpty() && postcode.isEmpty() && plaats.isEmpty()) {
        VoegMeldingToe(meldingen, QStringLiteral("Adres niet ingevuld"));
        return false;
    }
    // "XXX" only has to differ from "NLD" to skip the Dutch rules.
    const QString landcode = IsNederland(land) ? QStringLiteral("NLD") : QStringLiteral("XXX");
    return ControleerAdresVelden(straat, huisnummer, toevoeging, meldingen, landcode, plaats, postcode);
}

bool ControleerAdresVelden(const QString& straat, const QString& huisnummer, const QString& toevoeging,
                           QString& meldingen, const QString& landcode, const QString& plaats,
                           const QString& postcode)
{
    meldingen.clear();
    if (straat.isEmpty() && huisnummer.isEmpty() && toevoeging.isEmpty() && postcode.isEmpty() && plaats.isEmpty())
        return true;
    if (landcode.isEmpty() || ZelfdeGenormaliseerd(landcode, QStringLiteral("NLD"))) {
        if (postcode.isEmpty())
            VoegMeldingToe(meldingen, QStringLiteral("Postcode niet ingevuld"));
        else if (!IsGeldigePostcode(postcode))
            VoegMeldingToe(meldingen, QStringLiteral("Postcode niet correct"));
        if (huisnummer.isEmpty() && toevoeging.isEmpty())
            VoegMeldingToe(meldingen, QStringLiteral("Huis- of postbusnummer niet (in het juiste veld) ingevuld"));
    }
    // Applies to foreign addresses too. Only the success of the conversion matters; the number
    // itself is not used.
    int32_t nummer = 0;
    if (!huisnummer.isEmpty() && !TekstNaarIntOk(huisnummer, nummer))
        VoegMeldingToe(meldingen, QStringLiteral("In het veld huisnummer mogen alleen cijfers worden ingevuld"));
    return meldingen.isEmpty();
}

bool IsGeldigEmailadres(const QString& tekst)
{
    if (tekst.size() < 6 || tekst.contains(u' ')) return false;
    if (tekst.count(u'@') != 1) return false;
    const qsizetype apenstaart = tekst.indexOf(u'@');
    if (apenstaart == 0) return false;
    const QString domein = tekst.mid(apenstaart + 1);
    const qsizetype punt = domein.lastIndexOf(u'.');
    // The last "." at position 2 or later of the domain, two or more characters after it.
    return punt >= 1 && domein.size() - punt - 1 >= 2;
}

void FormatteerKenteken(QString& kenteken)
{
    if (kenteken.isEmpty()) return;
    QString p;
    for (QChar c : kenteken)
        if (IsCijfer(c) || IsLetter(c)) p += Hoofdletter(c);
    // The parameter has not been touched yet, so a plate of another length keeps its own spelling
    // and signs.
    if (p.size() != 6) return;

    // Runs of digits and of letters.
    QList<int> grenzen;  // 0-based index where a new run begins
    bool drieTeken = false;
    qsizetype begin = 0;
    // Runs one step past the end to close the last run; the end test comes first, so p[i] is not
    // read there.
    for (qsizetype i = 1; i <= p.size(); ++i) {
        if (i == p.size() || IsCijfer(p[i]) != IsCijfer(p[i - 1])) {
            if (i - begin == 3) drieTeken = true;
            if (i < p.size()) grenzen.append(static_cast<int>(i));
            begin = i;
        }
    }
    // "12ABC3" has boundaries 2 and 5 and a run of three, giving "12-ABC-3". "AB1234" has no run
    // of three and is split into pairs: "AB-12-34".
    if (drieTeken) {
        QString r = p;
        // The first two boundaries, inserted from the back so positions hold.
        const int aantal = static_cast<int>(qMin<qsizetype>(grenzen.size(), 2));
        for (int k = aantal - 1; k >= 0; --k) r.insert(grenzen[k], u'-');
        kenteken = r.left(40);
    } else {
        kenteken = p.left(2) + u'-' + p.mid(2, 2) + u'-' + p.mid(4, 2);
    }
}

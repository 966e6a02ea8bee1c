/*
 * Works out texts, choices and sizes for the main window purely from what the caller passes in,
 * dates and widths included. TEkaTeller is the one part with state: successive calls of Tik count
 * down to the next check and use up the single automatic showing of the list. Tik reaches the
 * window only through the callbacks in TEkaAlertBron, and it tests each for being set before the
 * call.
 */
#include "shell/hoofdvensterlogica.h"

#include <algorithm>
#include <cmath>

QString HeropenCaption(int k, const QString& entry)
{
    const qsizetype d = entry.indexOf(QLatin1String("/d"));
    return QLatin1Char('&') + QString::number(k) + QStringLiteral(". ") + (d >= 0 ? entry.left(d) : entry);
}

QStringList HeropenCaptions(const QStringList& lijst)
{
    QStringList captions;
    // Nine texts come back whatever the length: a list of three entries fills items 1 and 2 and
    // leaves seven empty.
    for (int k = 1; k <= 9; ++k) captions << (k < lijst.size() ? HeropenCaption(k, lijst.at(k)) : QString());
    return captions;
}

namespace {
// Rounding to whole hundredths absorbs the binary error of a decimal version: 12.7 becomes exactly
// 1270. The text and the comparison both use it, so they cannot disagree.
long long Honderdsten(long double versie) { return std::llround(versie * 100.0L); }
}  // namespace

QString RvxVersieTekst(long double versie)
{
    const long long h = Honderdsten(versie);
    const long long geheel = h / 100;
    const long long tiende = (h / 10) % 10;
    const long long honderdste = h % 10;
    QString tekst = QString::number(geheel) + QLatin1Char('.') + QString::number(tiende);
    if (honderdste != 0) tekst += QLatin1Char('.') + QString::number(honderdste);
    return tekst;
}

bool RvxVerouderd(long double versie) { return Honderdsten(versie) < 1270; }

QString RvxVerouderdMelding(long double versie)
{
    return QStringLiteral("U heeft een verouderde versie van de Zendvalk (") + RvxVersieTekst(versie) +
           QStringLiteral(")") + QStringLiteral("\r\n") + QStringLiteral("Download en/of installeer de meest recente versie.");
}

void TEkaTeller::Tik(const TEkaAlertBron& bron, bool actief)
{
    if (!actief) return;
    // With both warnings off the countdown stands still as well.
    if (!(bron.nieuweEKAs && bron.nieuweEKAs()) && !(bron.termijnbewaking && bron.termijnbewaking())) return;
    QString fout;
    if (bron.fout && bron.fout(fout)) {
        if (bron.meldFout) bron.meldFout(QStringLiteral("Fout bij uitvoeren EKA-alert:") + fout);
        return;
    }
    if (LijstBijStartTonen) {
        const bool modaal = bron.modaalOpen && bron.modaalOpen();
        const bool bezig = bron.bezig && bron.bezig();
        if (!modaal && !bezig && bron.toonBijStart && bron.toonBijStart() && bron.gevonden && bron.gevonden()) {
            // Cleared before the list opens, so a tick arriving while it is open cannot open it
            // again. A modal window or running check only postpones the list to a later tick.
            LijstBijStartTonen = false;
            if (bron.toonLijst) bron.toonLijst();
        }
    }
    // From 1 the first tick gives 0 and the second starts a check, leaving 599; the next start
    // follows 600 ticks later.
    if (Teller <= 0) {
        if (bron.start) bron.start();
        Teller = 600;
    }
    --Teller;
}

long double AfdrukSchaal(long double paginaBreedte, long double paginaHoogte, long double breedte,
                         long double percentage, long double hoogte)
{
    // The root makes the percentage one of area: 25 halves each side. An image of 400 x 250 on a
    // page of 800 x 1000 then gets 0.5 x 1.6 = 0.8. Both image sides must be nonzero.
    return std::sqrt(percentage / 100.0L) *
           std::min(paginaHoogte * 0.8L / hoogte, paginaBreedte * 0.8L / breedte);
}

int AfdrukPositie(int positie, int pagina, int maat)
{
    if (positie != -1) return positie;
    // Centred; with negative room that is 0 plus the negative half.
    return (pagina - maat) / 2;
}

bool BevatTekst(const QString& tekst)
{
    return std::any_of(tekst.begin(), tekst.end(), [](QChar c) { return c.unicode() >= 33; });
}

bool UpdateMeldingTonen(const QString& versie, const QDate& vandaag, int updateMelding)
{
    // Five characters are compared, so "1.0.3" does not pass as "1.0".
    if (versie.left(5) != QLatin1String("1.0")) return false;
    // 19 February 2022 is day 30 and still silent; the notice can show from the 20th.
    if (QDate(2022, 1, 20).daysTo(vandaag) <= 30) return false;
    return updateMelding != 0;
}

QString NaamRegel(const QString& klantnummer, const QString& naam)
{
    const QString nummer = klantnummer.trimmed();
    if (nummer.isEmpty()) return naam.trimmed();
    QString rechts = naam;
    while (!rechts.isEmpty() && rechts.back().isSpace()) rechts.chop(1);
    return nummer + QStringLiteral(" - ") + rechts;
}

QString OrvProductNamen(const QString& basis, const QDate& vandaag)
{
    QString tekst = basis + QStringLiteral(";inkomstenbelasting;IB") + QStringLiteral("2021") +
                    QStringLiteral("; ORV; SBA; VIA; IB");
    if (vandaag < QDate(2023, 3, 1)) tekst += QStringLiteral("; ORV programma ") + QStringLiteral("2023");
    return tekst;
}

QString AlleenLezenToevoeging(bool uitgenomen)
{
    return uitgenomen ? QStringLiteral(" (uitgenomen)") : QStringLiteral(" (alleen-lezen)");
}

QString OndernemingToevoeging(int staat, const QString& houder)
{
    switch (staat) {
    case 2: return QStringLiteral(" (in gebruik bij ") + houder + QLatin1Char(')');
    case 3: return QStringLiteral(" (alleen-lezen)");
    case 4: return QStringLiteral(" (uitgenomen door ") + houder + QLatin1Char(')');
    case 5: return QStringLiteral(" (FOUT bij openen)");
    default: return {};
    }
}

int BoomBreedteMaximaal(int ruimte, int pagina, int nodig, int minimum)
{
    constexpr int kBoomBijPagina = 136, kPaginaBijBoom = 592;
    const int eigen = pagina * kBoomBijPagina / kPaginaBijBoom;
    // The room the page's widest rows take beside the tree's own share.
    const int paginaRuimte = std::clamp(ruimte - eigen, pagina, pagina * 5 / 3);
    const int boom = ruimte - paginaRuimte;
    return std::max({boom, std::min(nodig, ruimte / 3), minimum});
}

#include "foundation/meldingdialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QFontMetrics>
#include <QScreen>
#include <QTextDocument>

namespace {

struct TKnopDef {
    TMsgDlgButtons bit;
    int resultaat;
    const char* tekst;
    QMessageBox::ButtonRole rol;
};

// In the order the box shows them. Every button has an Alt letter of its
// own, so that no two buttons of a box answer to the same key.
constexpr TKnopDef kKnoppen[] = {
    {mb::Yes, mr::Yes, "&Ja", QMessageBox::YesRole},
    {mb::No, mr::No, "&Nee", QMessageBox::NoRole},
    {mb::OK, mr::OK, "OK", QMessageBox::AcceptRole},
    {mb::Cancel, mr::Cancel, "Annuleren", QMessageBox::RejectRole},
    {mb::Abort, mr::Abort, "&Afbreken", QMessageBox::RejectRole},
    {mb::Retry, mr::Retry, "&Opnieuw", QMessageBox::AcceptRole},
    {mb::Ignore, mr::Ignore, "Ne&geren", QMessageBox::AcceptRole},
    {mb::All, mr::All, "A&lles", QMessageBox::YesRole},
    {mb::NoToAll, mr::NoToAll, "N&ee op alles", QMessageBox::NoRole},
    {mb::YesToAll, mr::YesToAll, "Ja o&p alles", QMessageBox::YesRole},
    {mb::Help, 0, "&Help", QMessageBox::HelpRole},
};

std::function<void(int)>& HelpWeergave()
{
    static std::function<void(int)> toonHelp;
    return toonHelp;
}

// A word wider than the box can be (a long login name, a path) gets points
// where the line may break, without a visible sign, so that the box wraps it
// instead of cutting it off; other words and rich text are left alone. The
// box is at most as wide as the screen allows (QMessageBox's own limit),
// less the icon and margins.
QString MetAfbreekpunten(const QString& tekst, const QFontMetrics& maat, int schermbreedte)
{
    constexpr int kStuk = 30;
    if (Qt::mightBeRichText(tekst)) return tekst;
    const int grens = (schermbreedte <= 1024 ? schermbreedte : qMin(schermbreedte - 480, 1000)) - 120;
    QString uit;
    qsizetype begin = 0;
    while (begin < tekst.size()) {
        qsizetype eind = begin;
        while (eind < tekst.size() && !tekst.at(eind).isSpace()) ++eind;
        const QString woord = tekst.mid(begin, eind - begin);
        if (woord.size() > kStuk && maat.horizontalAdvance(woord) > grens) {
            for (qsizetype i = 0; i < woord.size(); i += kStuk) {
                if (i > 0) uit += QChar(0x200B);
                uit += woord.mid(i, kStuk);
            }
        } else {
            uit += woord;
        }
        while (eind < tekst.size() && tekst.at(eind).isSpace()) uit += tekst.at(eind++);
        begin = eind;
    }
    return uit;
}

QString Titel(TMsgDlgType soort)
{
    switch (soort) {
    case TMsgDlgType::mtWarning: return QStringLiteral("Waarschuwing");
    case TMsgDlgType::mtError: return QStringLiteral("Fout");
    case TMsgDlgType::mtInformation: return QStringLiteral("Informatie");
    case TMsgDlgType::mtConfirmation: return QStringLiteral("Bevestigen");
    case TMsgDlgType::mtCustom: break;
    }
    return QApplication::applicationName();
}

QMessageBox::Icon Icoon(TMsgDlgType soort)
{
    switch (soort) {
    case TMsgDlgType::mtWarning: return QMessageBox::Warning;
    case TMsgDlgType::mtError: return QMessageBox::Critical;
    case TMsgDlgType::mtInformation: return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation: return QMessageBox::Question;
    case TMsgDlgType::mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

QMessageBox* MaakMeldingDialoog(const QString& melding, TMsgDlgType soort, TMsgDlgButtons knoppen)
{
    auto* box = new QMessageBox(Icoon(soort), Titel(soort), melding);
    const QScreen* scherm = box->screen();
    box->setText(MetAfbreekpunten(melding, QFontMetrics(box->font()), scherm ? scherm->availableGeometry().width() : 1024));
    if ((knoppen & ~mb::Help) == 0) knoppen |= mb::OK;  // a box needs a button that closes it
    const TMsgDlgButtons annuleer = AnnuleerKnop(knoppen);
    QAbstractButton* escape = nullptr;
    QAbstractButton* eerste = nullptr;
    for (const TKnopDef& def : kKnoppen) {
        if (!(knoppen & def.bit)) continue;
        QPushButton* knop = box->addButton(QString::fromUtf8(def.tekst), def.rol);
        knop->setProperty("resultaat", def.resultaat);
        if (def.bit == mb::Help) continue;
        if (!eerste) eerste = knop;
        if (def.bit == annuleer) escape = knop;
    }
    box->setDefaultButton(qobject_cast<QPushButton*>(eerste));
    box->setEscapeButton(escape ? escape : eerste);
    return box;
}

TMsgDlgButtons AnnuleerKnop(TMsgDlgButtons knoppen)
{
    // The answer that lets nothing happen: Cancel, otherwise Abort ("OK /
    // Afbreken" asks whether to go on), otherwise No, otherwise OK. Ignore
    // and Retry go on with the work and never answer Escape.
    for (const TMsgDlgButtons bit : {mb::Cancel, mb::Abort, mb::No, mb::OK})
        if (knoppen & bit) return bit;
    return 0;
}

int StandaardAntwoord(TMsgDlgButtons knoppen)
{
    for (const TKnopDef& def : kKnoppen)
        if ((knoppen & def.bit) && def.bit != mb::Help) return def.resultaat;
    return mr::OK;
}

int MeldingZonderScherm(const QString& melding, TMsgDlgType soort, TMsgDlgButtons knoppen, std::FILE* uit)
{
    QString tekst = melding;
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QString regel = Titel(soort) + QStringLiteral(": ") + tekst + QLatin1Char('\n');
    const int antwoord = StandaardAntwoord(knoppen);
    int aantal = 0;
    for (const TKnopDef& def : kKnoppen)
        if ((knoppen & def.bit) && def.bit != mb::Help) ++aantal;
    if (aantal > 1) {
        for (const TKnopDef& def : kKnoppen) {
            if (def.resultaat != antwoord) continue;
            regel += QStringLiteral("Antwoord zonder scherm: ") + QString::fromUtf8(def.tekst).remove(QLatin1Char('&')) +
                     QLatin1Char('\n');
            break;
        }
    }
    std::fputs(regel.toLocal8Bit().constData(), uit);
    std::fflush(uit);
    return antwoord;
}

int ToonMeldingDialoog(const QString& melding, TMsgDlgType soort, TMsgDlgButtons knoppen, int helpContext)
{
    if (ZonderScherm()) return MeldingZonderScherm(melding, soort, knoppen, stderr);
    std::unique_ptr<QMessageBox> box(MaakMeldingDialoog(melding, soort, knoppen));
    for (;;) {
        box->exec();
        QAbstractButton* gekozen = box->clickedButton() ? box->clickedButton() : box->escapeButton();
        if (!gekozen) return mr::Cancel;
        const int resultaat = gekozen->property("resultaat").toInt();
        if (resultaat != 0) return resultaat;
        if (HelpWeergave()) HelpWeergave()(helpContext);
    }
}

void RegistreerHelpWeergave(std::function<void(int)> toonHelp) { HelpWeergave() = std::move(toonHelp); }

void RegistreerMeldingDialoog() { FoutRoutineDiensten().toonMelding = ToonMeldingDialoog; }

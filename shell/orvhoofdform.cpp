#include "shell/orvhoofdform.h"

#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "shell/aangifteopslag.h"

#include <QApplication>

namespace {
QList<QPair<QString, TSubFormMaker>>& Schermen()
{
    static QList<QPair<QString, TSubFormMaker>> schermen;
    return schermen;
}
}  // namespace

void RegistreerSectieScherm(const QString& naam, TSubFormMaker maker) { Schermen().append({naam, std::move(maker)}); }
const QList<QPair<QString, TSubFormMaker>>& SectieSchermen() { return Schermen(); }
void HerstelSectieSchermen() { Schermen().clear(); }

TOrvHoofdForm::TOrvHoofdForm(QWidget* eigenaar) : TTavDbHoofdForm(eigenaar) {}

TOrvHoofdForm::~TOrvHoofdForm() = default;

QString TOrvHoofdForm::GeefWeergaveNaam() const { return QStringLiteral("Vexilor Desktop ORV Programma 2022 Database"); }

void TOrvHoofdForm::RegistreerSubForms()
{
    for (const auto& [naam, maker] : SectieSchermen()) RegistreerSubForm(naam, maker);
}

void TOrvHoofdForm::InitIniConst()
{
    TTavDbHoofdForm::InitIniConst();
    // Return files: the program letter, the program year and "a".
    BestandsExtensie = QStringLiteral("A22a");
    BestandsTitel = QStringLiteral("Aangiften Bswkvk9661");
    Toepassing = QStringLiteral("Bswkvk9661");
}

void TOrvHoofdForm::BouwTav()
{
    TTavDbHoofdForm::BouwTav();
    if (IsBeeindigd()) return;
    WerktijdTeller = &m_werktijd;
}

void TOrvHoofdForm::ToonStartScherm()
{
    if (GeefSubForm(QStringLiteral("Persoon"))) GaNaarSubForm(QStringLiteral("Persoon"));
    else TTavDbHoofdForm::ToonStartScherm();
}

void TOrvHoofdForm::HerstelDocumentNaCrash(int documentID)
{
    const int antwoord = ToonMelding(QStringLiteral("ORV is bij het vorige gebruik niet goed afgesloten.\n\r\n\r"
                                                    "Aangifte wordt vrijgegeven.\n\r\n\rDoorgaan ?"),
                                     TMsgDlgType::mtWarning, mb::Yes | mb::No | mb::Ignore | mb::Help, 2010);
    if (antwoord == mr::Yes) TTavDbHoofdForm::HerstelDocumentNaCrash(documentID);
    else if (antwoord == mr::No) Beeindig();
}

void TOrvHoofdForm::ZetHuidigePersoon(int persoon)
{
    m_huidigePersoon = persoon;
    VulCaption();
}

void TOrvHoofdForm::ZetPeriodeWeergave(int periode) { m_huidigePeriode = periode; }

namespace {
const QString kPersoonScherm = QStringLiteral("Persoon");
}

void TOrvHoofdForm::LeesAangifte()
{
    if (Databasedocument) LeesAangifteInhoud(Documentbuffer, DocumentID);
    else LeesAangifteBestand(HuidigBestand() + QLatin1Char('.') + GeefExtensie());
}

void TOrvHoofdForm::SchrijfAangifte()
{
    if (Databasedocument) {
        // The buffer changes only once the whole stream is made.
        Documentbuffer = SchrijfAangifteInhoud();
    } else {
        SchrijfAangifteBestand(HuidigBestand() + QLatin1Char('.') + GeefExtensie());
    }
}

void TOrvHoofdForm::LeesAlleSubForms()
{
    // The stream first: the screens read their parts from the loaded return.
    if (!GeefSubForm(kPersoonScherm)) LeesAangifte();
    TTavDbHoofdForm::LeesAlleSubForms();
}

void TOrvHoofdForm::SlaAlleSubFormsOp()
{
    TTavDbHoofdForm::SlaAlleSubFormsOp();
    if (!GeefSubForm(kPersoonScherm)) SchrijfAangifte();
}

bool TOrvHoofdForm::MagSluiten()
{
    // Every screen is asked as well, also after the save question refused.
    const bool opgeslagen = VraagOpslaan();
    const bool schermen = TTavDbHoofdForm::MagSluiten();
    return opgeslagen && schermen;
}

#include "shell/orvhoofdform.h"

#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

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

/*
 * Builds a dialog of seven radio groups over the shared planning settings. The constructor reads
 * the settings and lets Toon check the matching buttons; clicks after that change only the buttons
 * and m_gewijzigd. OK runs Neem, which copies the choices into the shared settings, and then
 * writes them, while cancelling reads the settings again. The button ids tie it together: they are
 * list positions, used directly as stored number or as index into the letter table.
 */
#include "shell/instellingenplanningdialog.h"

#include "foundation/errormessage.h"
#include "foundation/formhulp.h"
#include "foundation/hoofdvensterdiensten.h"
#include "shell/openaangifte.h"
#include "workflow/planninginstellingen.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Stored letter per button id, so the order must match the list "Volgens planning aangifte",
// "Altijd", "Nooit" in the constructor.
const char* const kOpnemenLetters[] = {"v", "a", "n"};

// Turns a stored letter into a button id: "n" gives 2. The comparison is case sensitive.
int LetterIndex(const QString& letter)
{
    for (int i = 0; i < 3; ++i)
        if (letter == QLatin1String(kOpnemenLetters[i])) return i;
    // An unknown or empty letter counts as "v", so the id returned always has a button.
    return 0;
}

// The frame owns the button group and the radio buttons, so they go when the dialog does. The grid
// is four columns wide: rij 5 lands in row 1, column 1.
QButtonGroup* Groep(QWidget* ouder, QGridLayout* raster, int rij, const QString& titel, const QStringList& items,
                    const char* naam)
{
    auto* kader = new QGroupBox(titel, ouder);
    auto* lay = new QVBoxLayout(kader);
    auto* groep = new QButtonGroup(kader);
    groep->setObjectName(QLatin1String(naam));
    for (int i = 0; i < items.size(); ++i) {
        auto* knop = new QRadioButton(items.at(i), kader);
        // The explicit id is needed: without it Qt hands out negative ids, and Toon and Neem could
        // not use them as values.
        groep->addButton(knop, i);
        lay->addWidget(knop);
    }
    raster->addWidget(kader, rij / 4, rij % 4);
    return groep;
}

}  // namespace

TdlgInstellingenPlanning::TdlgInstellingenPlanning(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("dlgInstellingenPlanning"));
    setWindowTitle(QStringLiteral("Instellingen planning aangifte"));
    // The flag is shared with the rest of the program; it is kept here, cleared while the dialog
    // exists and put back by the destructor.
    m_oudeVlag = AangifteGewijzigd();
    AangifteGewijzigd() = false;

    auto* hoofd = new QVBoxLayout(this);
    hoofd->addWidget(new QLabel(QStringLiteral("Deze instellingen gelden voor alle aangiften IB en VpB "), this));
    auto* raster = new QGridLayout;
    hoofd->addLayout(raster);
    const QStringList wie = {QStringLiteral("Niemand"), QStringLiteral("1e Assistent"), QStringLiteral("2e Assistent"),
                             QStringLiteral("Accordant"), QStringLiteral("Zelf toewijzen")};
    const char* const namen[] = {"ergAssAccVoorbereiden", "ergAssAccInvoeren", "ergAssAccControleren",
                                 "ergAssAccAkkoordKlant", "ergAssAccVerzenden"};
    const char* const taken[] = {"Voorbereiden", "Invoeren", "Controleren", "Akkoord klant", "Verzenden"};
    // The index i also selects the element of AssAccInstellingen, so the order of taken and namen
    // fixes which task a stored value belongs to.
    for (int i = 0; i < 5; ++i)
        ergAssAcc[static_cast<size_t>(i)] =
            Groep(this, raster, i, QString::fromLatin1(taken[i]) + QStringLiteral(": Taak toewijzen aan"), wie, namen[i]);
    const QStringList opnemen = {QStringLiteral("Volgens planning aangifte"), QStringLiteral("Altijd"),
                                 QStringLiteral("Nooit")};
    ergControleren = Groep(this, raster, 5, QStringLiteral("Controleren: Taak opnemen in planning"), opnemen,
                           "ergControleren");
    ergAkkoordKlant = Groep(this, raster, 6, QStringLiteral("Akkoord klant: Taak opnemen in planning"), opnemen,
                            "ergAkkoordKlant");

    LGeenRechten = new QLabel(QStringLiteral("Geen rechten op TarvonikNetwerk.ini"), this);
    hoofd->addWidget(LGeenRechten);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    // Its help topic opens from "Help" and from F1.
    btnHelp = HelpKnop(this, QStringLiteral("InstellingenPlanning"));
    knoppen->addWidget(btnOK);
    knoppen->addWidget(btnAnnuleren);
    knoppen->addWidget(btnHelp);
    hoofd->addLayout(knoppen);

    // Read before showing, as Toon takes its values from the shared settings.
    LeesPlanningInstellingen();
    Toon();
    const auto& diensten = HoofdFormDiensten();
    // When no service is installed for this question, changing is allowed.
    const bool magWijzigen = !diensten.magNetwerkIniWijzigen || diensten.magNetwerkIniWijzigen();
    LGeenRechten->setVisible(!magWijzigen);
    for (QButtonGroup* g : ergAssAcc)
        for (QAbstractButton* b : g->buttons()) b->setEnabled(magWijzigen);
    for (QButtonGroup* g : {ergControleren, ergAkkoordKlant})
        for (QAbstractButton* b : g->buttons()) b->setEnabled(magWijzigen);
    btnOK->setEnabled(magWijzigen);

    // idClicked reports clicks only, so the setChecked calls in Toon do not mark the dialog as
    // changed. Clicking the button that is already checked does count as a change.
    for (QButtonGroup* g : ergAssAcc) connect(g, &QButtonGroup::idClicked, this, [this] { m_gewijzigd = true; });
    for (QButtonGroup* g : {ergControleren, ergAkkoordKlant})
        connect(g, &QButtonGroup::idClicked, this, [this] { m_gewijzigd = true; });
    // Neem has to come first, since the write takes no arguments and relies on the shared settings
    // being up to date.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        Neem();
        SchrijfPlanningInstellingen();
        accept();
    });
    connect(btnAnnuleren, &QPushButton::clicked, this, &TdlgInstellingenPlanning::reject);
}

TdlgInstellingenPlanning::~TdlgInstellingenPlanning() { AangifteGewijzigd() = m_oudeVlag; }

void TdlgInstellingenPlanning::Toon()
{
    const TPlanningInstellingen& p = PlanningInstellingen();
    // A stored number without a button, such as 7, yields null here and leaves its group with
    // nothing checked.
    for (size_t i = 0; i < 5; ++i)
        if (QAbstractButton* b = ergAssAcc[i]->button(p.AssAccInstellingen[i])) b->setChecked(true);
    ergControleren->button(LetterIndex(p.InstellingControleren))->setChecked(true);
    ergAkkoordKlant->button(LetterIndex(p.InstellingWachtOpAkkoord))->setChecked(true);
}

void TdlgInstellingenPlanning::Neem()
{
    TPlanningInstellingen& p = PlanningInstellingen();
    // checkedId is -1 for a group with nothing checked; the stored number then stays as it was.
    for (size_t i = 0; i < 5; ++i)
        if (ergAssAcc[i]->checkedId() >= 0) p.AssAccInstellingen[i] = ergAssAcc[i]->checkedId();
    // qMax keeps -1 from becoming an array index; id 1 stores "a".
    p.InstellingControleren = QLatin1String(kOpnemenLetters[qMax(0, ergControleren->checkedId())]);
    p.InstellingWachtOpAkkoord = QLatin1String(kOpnemenLetters[qMax(0, ergAkkoordKlant->checkedId())]);
}

// Escape and the window's close button also end up here through QDialog, so they ask the same
// question. Without a change there is no question, and any answer but Yes keeps the dialog open
// with the edits intact.
void TdlgInstellingenPlanning::reject()
{
    if (m_gewijzigd &&
        ToonMelding(QStringLiteral("De gewijzigde gegevens worden NIET bewaard.\r\nWeet u zeker dat u wlit annuleren?"),
                    TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) != mr::Yes)
        return;
    // Edits never reached the shared settings; reading them again keeps it so.
    LeesPlanningInstellingen();
    QDialog::reject();
}

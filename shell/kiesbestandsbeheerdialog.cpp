/*
 * Builds choosers from a table of buttons, where the clicked button's number becomes the modal
 * result. The base class makes the buttons and remembers them with their numbers, so that Knop can
 * find them and EersteKeerGetoond can disable choices. The two derived dialogs add only their
 * texts and their table. Their numbers overlap, so a result has meaning only together with the
 * dialog that gave it.
 */
#include "shell/kiesbestandsbeheerdialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TdlgKeuzeKnoppen::TdlgKeuzeKnoppen(QWidget* eigenaar, const QString& caption, const QString& kop,
                                   const QList<TKeuzeKnop>& knoppen)
    : TTavDlgForm(eigenaar)
{
    setWindowTitle(caption);
    auto* indeling = new QVBoxLayout(this);
    indeling->addWidget(new QLabel(kop, this));
    for (const TKeuzeKnop& k : knoppen) {
        auto* knop = new QPushButton(QString::fromUtf8(k.caption), this);
        knop->setObjectName(QLatin1String(k.naam));
        // Keeps Enter from triggering a choice that merely has the focus, since a push button in a
        // dialog is otherwise an automatic default.
        knop->setAutoDefault(false);
        knop->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 10px"));
        // The number is copied into the handler, which runs long after the loop's reference k has
        // gone.
        const int resultaat = k.resultaat;
        connect(knop, &QPushButton::clicked, this, [this, resultaat] { done(resultaat); });
        indeling->addWidget(knop);
        m_knoppen.append({resultaat, knop});
    }
    bbAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    bbAnnuleren->setObjectName(QStringLiteral("bbAnnuleren"));
    // The number 2 is reserved for cancelling; a choice in a table must not use it, or callers
    // could not tell the two apart.
    connect(bbAnnuleren, &QPushButton::clicked, this, [this] { done(2); });
    indeling->addWidget(bbAnnuleren, 0, Qt::AlignRight);
}

// Gives the first button with this result, or nullptr when the chooser has none, so callers must
// check it.
QPushButton* TdlgKeuzeKnoppen::Knop(int resultaat) const
{
    for (const auto& [r, knop] : m_knoppen)
        if (r == resultaat) return knop;
    return nullptr;
}

void TdlgKeuzeKnoppen::EersteKeerGetoond(void* startParameter)
{
    const auto* mogelijk = static_cast<const QList<int>*>(startParameter);
    if (!mogelijk) return;
    // An empty list disables every choice, while no list at all leaves them enabled. The cancel
    // button is not in m_knoppen and so stays usable in both cases.
    for (const auto& [r, knop] : m_knoppen) knop->setEnabled(mogelijk->contains(r));
}

TdlgKiesBestandsbeheer::TdlgKiesBestandsbeheer(QWidget* eigenaar)
    : TdlgKeuzeKnoppen(eigenaar, QStringLiteral("Bestandsbeheer"), QStringLiteral("Wat wilt u doen:"), Knoppen())
{
    setObjectName(QStringLiteral("dlgKiesBestandsbeheer"));
}

// Static, so the constructor can pass the table to the base class before this object is complete.
// The list is built on the first call and the same one is returned afterwards.
const QList<TKeuzeKnop>& TdlgKiesBestandsbeheer::Knoppen()
{
    static const QList<TKeuzeKnop> knoppen{
        {"sbOpenen", "Openen van of zoeken naar een bepaalde aangifte", 101},
        {"sbUitnemen", "Aangiften uitnemen en opslaan als \"classic\" bestanden ", 102},
        {"sbTerugplaatsen", "Terugplaatsen in de database van uitgenomen aangiften", 103},
        {"sbVerwijderen", "Aangiften naar prullenbak verplaatsen", 104},
        {"sbJaarstukken", "Jaarstukken naar prullenbak verplaatsen", 105},
        {"sbPrullenbak", "Prullenbak aangiften en jaarstukken", 106},
    };
    return knoppen;
}

TdlgKiesConversie::TdlgKiesConversie(QWidget* eigenaar)
    : TdlgKeuzeKnoppen(eigenaar, QStringLiteral("Maak een keuze"), QStringLiteral("Converteren uit:"), Knoppen())
{
    setObjectName(QStringLiteral("dlgKiesConversie"));
}

const QList<TKeuzeKnop>& TdlgKiesConversie::Knoppen()
{
    // 105 and 106 are also results of the file-management chooser, where they stand for other
    // tasks.
    static const QList<TKeuzeKnop> knoppen{
        {"sbOrvVJ_DB", "Aangifteprogramma 2020 met database", 115},
        {"sbOrvVJ_CL", "Aangifteprogramma 2020 classic", 105},
        {"sbOrvDJ_Cl", "Aangifteprogramma 2021 classic", 106},
    };
    return knoppen;
}

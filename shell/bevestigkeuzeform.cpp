/*
 * Builds a yes/no window around a list of returns and guards its "Ja" with a check on the
 * destination folder. The caller fills the public labels and memo, sets a folder or help topic
 * where needed, and reads Map() afterwards. ToonMapKeuze makes the folder required; Ja then closes
 * the window only once that folder exists, and uses WijzigMap to ask for another.
 */
#include "shell/bevestigkeuzeform.h"

#include "controls/dirdialog.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmBevestigKeuze::TfrmBevestigKeuze(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("frmBevestigKeuze"));
    resize(560, 380);
    auto* indeling = new QVBoxLayout(this);
    Lkop = new QLabel(this);
    Lkop->setObjectName(QStringLiteral("Lkop"));
    QFont vet = Lkop->font();
    vet.setBold(true);
    Lkop->setFont(vet);
    LVraag = new QLabel(this);
    LVraag->setObjectName(QStringLiteral("LVraag"));
    LVraag->setWordWrap(true);
    TavMemo = new QPlainTextEdit(this);
    TavMemo->setObjectName(QStringLiteral("TavMemo"));
    TavMemo->setReadOnly(true);
    TavMemo->setFont(QFont(QStringLiteral("Monospace")));
    TavMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    LDirectory = new QLabel(this);
    LDirectory->setObjectName(QStringLiteral("LDirectory"));
    bbWijzigMap = new QPushButton(QStringLiteral("Wijzig opslaggebied"), this);
    bbWijzigMap->setObjectName(QStringLiteral("bbWijzigMap"));
    // Of the four buttons only bbJa keeps its automatic default, so in a Qt dialog Enter answers
    // "Ja".
    bbWijzigMap->setAutoDefault(false);
    auto* mapRegel = new QHBoxLayout;
    mapRegel->addWidget(LDirectory, 1);
    mapRegel->addWidget(bbWijzigMap);
    bbJa = new QPushButton(QStringLiteral("&Ja"), this);
    bbJa->setObjectName(QStringLiteral("bbJa"));
    bbNee = new QPushButton(QStringLiteral("&Nee"), this);
    bbNee->setObjectName(QStringLiteral("bbNee"));
    bbNee->setAutoDefault(false);
    bbHelp = new QPushButton(QStringLiteral("&Help"), this);
    bbHelp->setObjectName(QStringLiteral("bbHelp"));
    bbHelp->setAutoDefault(false);
    bbHelp->hide();
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(bbJa);
    knoppen->addWidget(bbNee);
    knoppen->addWidget(bbHelp);
    indeling->addWidget(Lkop);
    indeling->addWidget(LVraag);
    indeling->addWidget(TavMemo, 1);
    indeling->addLayout(mapRegel);
    indeling->addLayout(knoppen);
    // The window starts without a folder requirement. This call uses LDirectory and bbWijzigMap,
    // so it has to follow their creation.
    ToonMapKeuze(false);

    VraagMap = [](const QString& caption, QString& map) { return VraagDir(caption, map); };
    connect(bbJa, &QPushButton::clicked, this, [this] { Ja(); });
    connect(bbNee, &QPushButton::clicked, this, [this] { done(mr::No); });
    connect(bbWijzigMap, &QPushButton::clicked, this, [this] { WijzigMap(); });
    connect(bbHelp, &QPushButton::clicked, this, [this] {
        // The help callback may be unset, and calling an empty std::function would throw.
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(m_helpOnderwerp);
    });
}

void TfrmBevestigKeuze::ZetHelpOnderwerp(const QString& onderwerp)
{
    m_helpOnderwerp = onderwerp;
    // An empty topic hides the button and, through the test in keyPressEvent, also leaves F1 to
    // the base class.
    bbHelp->setVisible(!onderwerp.isEmpty());
}

void TfrmBevestigKeuze::ZetMap(const QString& map)
{
    // The path is kept with forward slashes, as Qt uses them, and only the label shows the native
    // form.
    m_map = QDir::fromNativeSeparators(map);
    LDirectory->setText(QDir::toNativeSeparators(m_map));
}

void TfrmBevestigKeuze::ToonMapKeuze(bool aan)
{
    m_mapVerplicht = aan;
    LDirectory->setVisible(aan);
    bbWijzigMap->setVisible(aan);
}

bool TfrmBevestigKeuze::WijzigMap()
{
    // The chooser works on a copy, so cancelling leaves both m_map and the label as they were.
    QString map = m_map;
    if (!VraagMap || !VraagMap(QStringLiteral("Opslaggebied uit te nemen aangiften"), map)) return false;
    ZetMap(map);
    return true;
}

void TfrmBevestigKeuze::Ja()
{
    // A path that names a file instead of a folder does not count as existing.
    auto bestaat = [this] { return !m_map.isEmpty() && QFileInfo(m_map).isDir(); };
    if (m_mapVerplicht && !bestaat()) {
        // The user gets one chance per click to choose a folder. The second check is needed
        // because the chooser can be cancelled; the window then stays open.
        WijzigMap();
        if (!bestaat()) return;
    }
    done(mr::Yes);
}

void TfrmBevestigKeuze::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1 && !m_helpOnderwerp.isEmpty()) {
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(m_helpOnderwerp);
        return;
    }
    TTavDlgForm::keyPressEvent(e);
}

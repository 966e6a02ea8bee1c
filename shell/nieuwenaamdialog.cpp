/*
 * Asks for the name of a new return and refuses to close with OK until the name is usable.
 * VraagNieuweNaam sets up the dialog, runs it and builds the result. Characters are checked twice:
 * the event filter stops them while typing, and accept() catches what arrived another way, such as
 * by pasting. The mode decides whether accept() looks for a clash in the storage folder or among
 * the documents of the database.
 */
#include "shell/nieuwenaamdialog.h"

#include "controls/dirdialog.h"
#include "database/datamodule.h"
#include "database/documentgroepen.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "foundation/paden.h"
#include "shell/documenteigenschappen.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmNieuw::TfrmNieuw(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("frmNieuw"));
    setWindowTitle(QStringLiteral("Nieuwe aangifte een naam geven"));
    auto* indeling = new QVBoxLayout(this);
    indeling->addWidget(new QLabel(QStringLiteral("Naam nieuwe aangifte"), this));
    eNaam = new QLineEdit(this);
    eNaam->setObjectName(QStringLiteral("eNaam"));
    eNaam->setMaxLength(40);
    eNaam->installEventFilter(this);
    indeling->addWidget(eNaam);
    lOpslaggebied = new QLabel(QStringLiteral("Opslaggebied:"), this);
    lMap = new QLabel(this);
    bbWijzigMap = new QPushButton(QStringLiteral("Wijzig opslaggebied"), this);
    bbWijzigMap->setObjectName(QStringLiteral("bbWijzigMap"));
    // Without this, the button would take over the Enter key when it has the focus; now Enter
    // stays with Ok.
    bbWijzigMap->setAutoDefault(false);
    auto* mapRij = new QHBoxLayout;
    mapRij->addWidget(lOpslaggebied);
    mapRij->addWidget(lMap, 1);
    mapRij->addWidget(bbWijzigMap);
    indeling->addLayout(mapRij);
    auto* knoppen = new QHBoxLayout;
    bbHelp = new QPushButton(QStringLiteral("Help"), this);
    bbHelp->setAutoDefault(false);
    // Hidden until SetHelpOnderwerp supplies a topic.
    bbHelp->hide();
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("bbOk"));
    ok->setDefault(true);
    auto* annuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    annuleren->setAutoDefault(false);
    knoppen->addWidget(bbHelp);
    knoppen->addStretch();
    knoppen->addWidget(ok);
    knoppen->addWidget(annuleren);
    indeling->addLayout(knoppen);
    connect(ok, &QPushButton::clicked, this, &TfrmNieuw::accept);
    connect(annuleren, &QPushButton::clicked, this, &QDialog::reject);
    connect(bbHelp, &QPushButton::clicked, this, [this] {
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(m_helpOnderwerp);
    });
    connect(bbWijzigMap, &QPushButton::clicked, this, [this] {
        // A copy goes to the folder dialog, so the current folder changes only when the user
        // confirms.
        QString map = m_map;
        if (VraagDir(QStringLiteral("Opslaggebied aangifte"), map)) SetOpslaggebied(map);
    });
    resize(420, 217);
}

void TfrmNieuw::SetOpslaggebied(const QString& map)
{
    // The real path is kept apart from the label, whose text is only for display; the check for an
    // existing file uses m_map.
    m_map = map;
    lMap->setText(DisplayPath(map));
}

void TfrmNieuw::SetDatabaseModus(bool databaseModus)
{
    m_databaseModus = databaseModus;
    lOpslaggebied->setVisible(!databaseModus);
    lMap->setVisible(!databaseModus);
    bbWijzigMap->setVisible(!databaseModus);
    // Without the folder row less height is needed: 127 instead of 217. The width the user sees is
    // kept.
    resize(width(), databaseModus ? 127 : 217);
}

void TfrmNieuw::SetExtensie(const QString& extensie)
{
    // Stored with its leading dot, so that accept() can append it directly: txt becomes .txt, .txt
    // stays the same and empty stays empty.
    m_extensie = extensie.isEmpty() || extensie.startsWith(QLatin1Char('.')) ? extensie : QLatin1Char('.') + extensie;
}

void TfrmNieuw::SetHelpOnderwerp(const QString& onderwerp)
{
    m_helpOnderwerp = onderwerp;
    bbHelp->setVisible(!onderwerp.isEmpty());
}

// Trimmed last, because removing a character can leave a blank at the edge.
QString TfrmNieuw::GetNaam() const { return ToegestaneNaamTekens(eNaam->text()).trimmed(); }

// Each refusal returns without calling QDialog::accept(), which keeps the dialog open with the
// focus back in the name field.
void TfrmNieuw::accept()
{
    const QString naam = GetNaam();
    const auto meld = [this](const QString& tekst) {
        ToonMelding(tekst, TMsgDlgType::mtWarning, mb::OK, 0);
        eNaam->setFocus();
    };
    // This also covers a field that holds nothing but blanks or refused characters.
    if (naam.isEmpty()) return meld(QStringLiteral("U dient een bestandsnaam op te geven"));
    // Compared before trimming, so blanks around the name alone give no warning. After cleaning,
    // the user sees the new name and has to press Ok again.
    if (ToegestaneNaamTekens(eNaam->text()) != eNaam->text()) {
        eNaam->setText(naam);
        return meld(QStringLiteral("Ongeldige tekens uit de naam worden verwijderd."));
    }
    const QString volledig = naam + m_extensie;
    if (m_databaseModus) {
        TTavDataModule* dm = GetDataModule();
        // The name is looked up with its extension, as in file mode, and only among documents with
        // the active flags.
        if (dm && dm->IsVerbonden() && ZoekDocumentID(*dm, volledig, QString(), ActieveDocumentFlags()) != 0)
            return meld(QStringLiteral("Een document met de naam \"") + volledig +
                        QStringLiteral("\" is al aanwezig.\r\nKies een andere naam."));
    } else if (QFileInfo::exists(QDir(m_map).filePath(volledig))) {
        return meld(QStringLiteral("Een bestand met de naam \"") + volledig +
                    QStringLiteral("\" is al aanwezig.\r\nKies een andere naam."));
    }
    QDialog::accept();
}

bool TfrmNieuw::eventFilter(QObject* doel, QEvent* e)
{
    if (doel == eNaam && e->type() == QEvent::KeyPress) {
        const auto* toets = static_cast<QKeyEvent*>(e);
        const QString tekst = toets->text();
        const bool bediening = toets->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        // Shortcuts with Ctrl or Alt and keys without a printable character, such as Backspace,
        // pass through; otherwise editing would be blocked.
        if (!bediening && tekst.size() == 1 && tekst.at(0).isPrint() && !IsToegestaanNaamTeken(tekst.at(0))) {
            QApplication::beep();
            // True marks the key as handled, so the character never reaches the field.
            return true;
        }
    }
    return QDialog::eventFilter(doel, e);
}

void TfrmNieuw::keyPressEvent(QKeyEvent* e)
{
    // Without a topic F1 goes on to the standard handling.
    if (e->key() == Qt::Key_F1 && !m_helpOnderwerp.isEmpty()) {
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(m_helpOnderwerp);
        return;
    }
    QDialog::keyPressEvent(e);
}

QString VraagNieuweNaam(const QString& caption, const QString& extensie, const QString& map, bool databaseModus,
                        const QString& helpOnderwerp)
{
    TfrmNieuw dialoog(QApplication::activeWindow());
    if (!caption.isEmpty()) dialoog.setWindowTitle(caption);
    dialoog.SetOpslaggebied(map);
    dialoog.SetDatabaseModus(databaseModus);
    dialoog.SetExtensie(extensie);
    dialoog.SetHelpOnderwerp(helpOnderwerp);
    // An empty result can only mean cancelled, since accept() refuses an empty name.
    if (dialoog.exec() != QDialog::Accepted) return QString();
    if (databaseModus) return dialoog.GetNaam();
    QString gekozen = dialoog.GetOpslaggebied();
    // Folder D:/data and name Test give D:/data/Test. An empty folder gets no slash, which would
    // otherwise turn the name into a path from the root.
    if (!gekozen.isEmpty() && !gekozen.endsWith(QLatin1Char('/'))) gekozen += QLatin1Char('/');
    return gekozen + dialoog.GetNaam();
}

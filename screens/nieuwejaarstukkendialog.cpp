/*
 * Asks for a name and a place for new annual accounts and writes the answers into the link record
 * of the enterprise passed in by reference. The constructor builds the widgets and fills in a
 * proposal, the key filter and the textEdited handler correct what the user enters, and bbOkClick
 * checks everything before it changes the record. DatabaseModus, read from that record, decides
 * throughout between a document name and a folder with a file. The function at the end registers
 * the dialog as a callback.
 */
#include "screens/nieuwejaarstukkendialog.h"

#include "annualaccounts/jaarstukbestanden.h"
#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukdocumenten.h"
#include "annualaccounts/nieuwejaarstukken.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "controls/dirdialog.h"
#include "database/datamodule.h"
#include "database/documentgroepen.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "foundation/paden.h"
#include "returndoc/ondernemingen.h"
#include "shell/openaangifte.h"
#include "shell/tavhoofdform.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kHelpOnderwerp = QStringLiteral("Jaarstukken_bedrijf");

}  // namespace

bool IsJaarstukNaamTeken(QChar teken)
{
    const char16_t c = teken.unicode();
    // Both conditions must hold: the dot, code 46, lies within 32 to 126 but is in the list and so
    // is refused, while é, code 233, fails on the range alone. The key filter and the paste
    // handler share this test, so a change here reaches both.
    return c >= 32 && c <= 126 && !QStringLiteral("\"*./:<>?\\|").contains(teken);
}

TdlgNieuweJaarstukken::TdlgNieuweJaarstukken(TOnderneming& onderneming, QWidget* ouder)
    : QDialog(ouder), m_onderneming(onderneming)
{
    setObjectName(QStringLiteral("dlgNieuweJaarstukken"));
    setWindowTitle(QStringLiteral("Nieuwe jaarstukken"));
    auto* indeling = new QVBoxLayout(this);
    auto* velden = new QGridLayout;
    KgNaamOnd = new QLineEdit(this);
    KgNaamOnd->setObjectName(QStringLiteral("KgNaamOnd"));
    KgNaamOnd->setMaxLength(40);
    kgNaamDocument = new QLineEdit(this);
    kgNaamDocument->setObjectName(QStringLiteral("kgNaamDocument"));
    kgNaamDocument->setMaxLength(255);
    kgNaamDocument->installEventFilter(this);
    // Pasted or dropped text passes no key filter: what it brings that a
    // file name may not hold is taken out again.
    connect(kgNaamDocument, &QLineEdit::textEdited, this, [this](const QString& tekst) {
        QString schoon;
        // The cursor drops by one for each character removed to its left. Pasting a:b into an
        // empty field puts it at 3; the colon at index 1 is dropped, which leaves ab with the
        // cursor at 2.
        int cursor = kgNaamDocument->cursorPosition();
        for (qsizetype i = 0; i < tekst.size(); ++i) {
            if (IsJaarstukNaamTeken(tekst.at(i))) schoon += tekst.at(i);
            else if (i < kgNaamDocument->cursorPosition()) --cursor;
        }
        if (schoon == tekst) return;
        // setText does not emit textEdited, so this correction does not call the handler again. It
        // does move the cursor to the end, hence the restore on the next line.
        kgNaamDocument->setText(schoon);
        kgNaamDocument->setCursorPosition(qMax(0, cursor));
        QApplication::beep();
    });
    velden->addWidget(new QLabel(QStringLiteral("Naam onderneming"), this), 0, 0);
    velden->addWidget(KgNaamOnd, 0, 1);
    velden->addWidget(new QLabel(QStringLiteral("Naam document"), this), 1, 0);
    velden->addWidget(kgNaamDocument, 1, 1);
    indeling->addLayout(velden);
    auto* mapRij = new QHBoxLayout;
    LOpslaggebied = new QLabel(QStringLiteral("Opslaggebied"), this);
    LDirectory = new QLabel(this);
    LDirectory->setObjectName(QStringLiteral("LDirectory"));
    bbKiesDirectory = new QPushButton(QStringLiteral("Wijzig opslaggebied"), this);
    bbKiesDirectory->setObjectName(QStringLiteral("bbKiesDirectory"));
    bbKiesDirectory->setAutoDefault(false);
    mapRij->addWidget(LOpslaggebied);
    mapRij->addWidget(LDirectory, 1);
    mapRij->addWidget(bbKiesDirectory);
    indeling->addLayout(mapRij);
    auto* knoppen = new QHBoxLayout;
    auto* bbHelp = new QPushButton(QStringLiteral("Help"), this);
    bbHelp->setAutoDefault(false);
    bbOk = new QPushButton(QStringLiteral("Ok"), this);
    bbOk->setObjectName(QStringLiteral("bbOk"));
    bbOk->setDefault(true);
    bbCancel = new QPushButton(QStringLiteral("Annuleren"), this);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    bbCancel->setAutoDefault(false);
    knoppen->addWidget(bbHelp);
    knoppen->addStretch();
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbCancel);
    indeling->addLayout(knoppen);
    connect(bbOk, &QPushButton::clicked, this, &TdlgNieuweJaarstukken::bbOkClick);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bbKiesDirectory, &QPushButton::clicked, this, &TdlgNieuweJaarstukken::bbKiesDirectoryClick);
    connect(bbHelp, &QPushButton::clicked, this, [] {
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(kHelpOnderwerp);
    });

    // The proposal: the enterprise's own annual-accounts path, otherwise the
    // return's own annual-accounts file.
    QString pad = BepaalJaarstukPad(m_onderneming.Link, HuidigBestand(), HuidigeMap());
    if (pad.isEmpty()) pad = AangifteJaarstukBestand(HuidigBestand());
    KgNaamOnd->setText(m_onderneming.Link.Tekst(olr::Naam, 40));
    const QFileInfo info(pad);
    QString naam = info.completeBaseName();
    if (DatabaseModus()) {
        // A name already in use is not proposed: the field stays empty and the user has to type
        // one.
        if (!naam.isEmpty() && DocumentBestaat(naam)) naam.clear();
    } else {
        QString map = info.absolutePath();
        if (pad.isEmpty() || !IsBruikbareMap(map, false)) map = HuidigeMap();
        if (!IsBruikbareMap(map, false) && HoofdForm()) map = HoofdForm()->GeefDocumentMap();
        // ZetMap has to come before the test for an existing file, because that test looks in
        // m_map, which may by now be another folder than that of the proposed path.
        ZetMap(map);
        if (!naam.isEmpty() && QFileInfo::exists(QDir(m_map).filePath(naam + JaarstukExtensie()))) naam.clear();
    }
    kgNaamDocument->setText(naam);
    LOpslaggebied->setVisible(!DatabaseModus());
    LDirectory->setVisible(!DatabaseModus());
    bbKiesDirectory->setVisible(!DatabaseModus());
}

bool TdlgNieuweJaarstukken::DatabaseModus() const { return m_onderneming.Link.Byte(olr::Opslag) != 0; }

bool TdlgNieuweJaarstukken::DocumentBestaat(const QString& naam) const
{
    // Without a data module or a connection the answer is false, so the name then counts as free.
    TTavDataModule* dm = GetDataModule();
    return dm && dm->IsVerbonden() &&
           ZoekDocumentID(*dm, naam + JaarstukExtensie(), jaarstukdoc::Soort(), ActieveDocumentFlags()) != 0;
}

void TdlgNieuweJaarstukken::ZetMap(const QString& map)
{
    m_map = NaarUNCPad(map);
    LDirectory->setText(DisplayPath(m_map));
}

void TdlgNieuweJaarstukken::bbKiesDirectoryClick()
{
    // The picker works on a copy, so a cancelled choice leaves m_map and the label as they were.
    QString map = m_map;
    if (VraagDir(QStringLiteral("Opslaggebied aangifte"), map)) ZetMap(map);
}

void TdlgNieuweJaarstukken::bbOkClick()
{
    // All checks come before the first write to the record, so a refusal leaves the enterprise
    // unchanged and the dialog open for another try.
    const QString naam = kgNaamDocument->text().trimmed();
    const QString onderneming = KgNaamOnd->text().trimmed();
    auto meld = [](const QString& tekst) { ToonMelding(tekst, TMsgDlgType::mtWarning, mb::OK, 0); };
    if (naam.isEmpty()) return meld(QStringLiteral("U dient een documentnaam voor de jaarstukken op te geven"));
    if (onderneming.isEmpty()) return meld(QStringLiteral("U dient een naam voor de onderneming op te geven"));
    const QString bestandsnaam = naam + JaarstukExtensie();
    QString pad;
    if (DatabaseModus()) {
        if (DocumentBestaat(naam))
            return meld(QStringLiteral("Een document met de naam ") + naam + QStringLiteral("\r\nis al aanwezig in de database. ") +
                        QStringLiteral("\r\nKies een andere naam."));
    } else {
        QString fout;
        if (!OKdir(m_map, true, true, fout)) return meld(fout);
        pad = QDir(m_map).filePath(bestandsnaam);
        if (QFileInfo::exists(pad))
            return meld(pad + QStringLiteral("\r\nDit bestand bestaat al. ") + QStringLiteral("\r\nKies een andere naam."));
    }

    ib::TRecordBytes& link = m_onderneming.Link;
    // A database document has no folder, so EigenMap and Map are cleared and nothing of an earlier
    // file link remains in them.
    if (DatabaseModus()) {
        link.ZetTekst(olr::Bestandsnaam, 40, MaakJaarstukBestandsnaam(bestandsnaam, 40));
        link.ZetByte(olr::EigenMap, 0);
        link.ZetTekst(olr::Map, 128, QString());
    } else if (!ZetJaarstukKoppeling(pad, link, HuidigBestand(), HuidigeMap())) {
        // The dialog stays open when the link cannot be set, and the enterprise name below is not
        // written either.
        return;
    }
    link.ZetTekst(olr::Naam, 40, onderneming.left(40));

    // The name goes into the annual accounts themselves: through a switch to
    // the subject, which stores them with the name when the remembered
    // enterprise is made current again.
    TOndernemingen& lijst = Ondernemingen();
    const int vorige = lijst.HuidigeIndex();
    int subject = -1;
    // The enterprise is recognised by its address in the list, so two with the same name cannot be
    // confused.
    for (int i = 0; i < lijst.Aantal(); ++i)
        if (&lijst.Onderneming(i) == &m_onderneming) subject = i;
    if (subject < 0 || subject == vorige) {
        Jaarstukdata().ZetVeld(4, onderneming.left(40));
    } else {
        try {
            if (lijst.WisselOnderneming(subject)) Jaarstukdata().ZetVeld(4, onderneming.left(40));
        } catch (...) {
            // The remembered enterprise must be made current again before the exception travels
            // on, otherwise the user would be left in the subject's accounts.
            lijst.WisselOnderneming(vorige);
            throw;
        }
        lijst.WisselOnderneming(vorige);
    }
    accept();
}

bool TdlgNieuweJaarstukken::eventFilter(QObject* doel, QEvent* e)
{
    if (doel == kgNaamDocument && e->type() == QEvent::KeyPress) {
        const auto* toets = static_cast<QKeyEvent*>(e);
        const QString tekst = toets->text();
        // Keys with Ctrl or Alt pass, so shortcuts such as Ctrl+C keep working, and so do keys
        // without printable text such as Backspace and the arrows. Returning true swallows the key
        // before the field sees it.
        const bool bediening = toets->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        if (!bediening && tekst.size() == 1 && tekst.at(0).isPrint() && !IsJaarstukNaamTeken(tekst.at(0))) {
            QApplication::beep();
            return true;
        }
    }
    return QDialog::eventFilter(doel, e);
}

void RegistreerNieuweJaarstukkenDialoog()
{
    // Each call builds a fresh dialog on the stack and blocks in exec until it closes; the result
    // is true for Ok and false for cancelling. The enterprise must outlive the call, as the dialog
    // keeps a reference to it.
    NieuweJaarstukkenDiensten().dialoog = [](TOnderneming& onderneming) {
        TdlgNieuweJaarstukken dialoog(onderneming, QApplication::activeWindow());
        return dialoog.exec() == QDialog::Accepted;
    };
}

/*
 * Shows EDIFACT content as read-only text lines in a dialog. Content arrives either as bytes
 * through ToonEdiRegels or from a file through LeesEdiBestand; both pass through ToonInhoud, which
 * has EdiRegels split it and reports a parse error. Only ToonEdiRegels fills m_inhoud, which is
 * what saving writes, so the save button appears only on that path. Printing and searching work on
 * the text in the memo.
 */
#include "workflow/showediform.h"

#include "foundation/errormessage.h"
#include "foundation/tekstuitvoer.h"
#include "foundation/veiligschrijven.h"
#include "workflow/documentweergave.h"
#include "workflow/edifile.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

TfrmShowEDI::TfrmShowEDI(QWidget* eigenaar) : QDialog(eigenaar)
{
    setWindowTitle(QStringLiteral("EDIfact viewer"));
    resize(760, 520);
    auto* hoofd = new QVBoxLayout(this);
    TavMemo1 = new QPlainTextEdit(this);
    TavMemo1->setReadOnly(true);
    TavMemo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    TavMemo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    hoofd->addWidget(TavMemo1, 1);
    auto* paneel = new QHBoxLayout;
    sbOpen = new QPushButton(QStringLiteral("Open EDIbestand"), this);
    sbOpslaan = new QPushButton(QStringLiteral("Opslaan"), this);
    bbPrinten = new QPushButton(QStringLiteral("Afdrukken"), this);
    Edit = new QLineEdit(this);
    TavBitBtn1 = new QPushButton(QStringLiteral("Zoeken"), this);
    for (QWidget* w : {static_cast<QWidget*>(sbOpen), static_cast<QWidget*>(sbOpslaan),
                       static_cast<QWidget*>(bbPrinten)})
        paneel->addWidget(w);
    paneel->addStretch();
    paneel->addWidget(Edit);
    paneel->addWidget(TavBitBtn1);
    hoofd->addLayout(paneel);
    // Saving stays hidden until ToonEdiRegels has supplied content, because m_inhoud is still
    // empty here.
    sbOpslaan->setVisible(false);

    // Openen and Opslaan call these members at the moment of the click, so a replacement assigned
    // after construction takes effect.
    kiesOpslaan = [this](const QString& voorstel) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Opslaan"), voorstel,
                                            QStringLiteral("EDI-bestanden (*.edi);;Alle bestanden (*)"));
    };
    kiesOpenen = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Open EDIbestand"), QString(),
                                            QStringLiteral("EDI-bestanden (*.edi);;Alle bestanden (*)"));
    };
    connect(sbOpslaan, &QPushButton::clicked, this, [this] { Opslaan(); });
    connect(sbOpen, &QPushButton::clicked, this, [this] { Openen(); });
    connect(bbPrinten, &QPushButton::clicked, this, [this] { PrintStrings(TavMemo1->toPlainText().split(QLatin1Char('\n'))); });
    connect(TavBitBtn1, &QPushButton::clicked, this, [this] { ZoekInMemo(); });
    connect(Edit, &QLineEdit::returnPressed, this, [this] { ZoekInMemo(); });
}

void TfrmShowEDI::ToonInhoud(const QByteArray& inhoud, const QString& naam)
{
    // Clearing first means that content which cannot be parsed leaves an empty memo, not the lines
    // of the previous message.
    TavMemo1->clear();
    try {
        const QStringList regels = EdiRegels(inhoud);
        TavMemo1->setPlainText(regels.join(QLatin1Char('\n')));
        // ZoekInMemo starts from the cursor, so the first search has to begin at the top.
        TavMemo1->moveCursor(QTextCursor::Start);
        m_geladen = true;
    } catch (const EEDIfout& e) {
        ToonMelding(e.Melding() + QStringLiteral("\r\n") + naam, TMsgDlgType::mtError, mb::OK, 0);
    }
}

void TfrmShowEDI::ToonEdiRegels(const QByteArray& inhoud)
{
    sbOpen->setVisible(false);
    sbOpslaan->setVisible(true);
    // The bytes are stored before parsing, so content that fails to parse can still be saved as
    // received. Bestandsnaam must already be set, since an error message names it.
    m_inhoud = inhoud;
    ToonInhoud(inhoud, Bestandsnaam);
}

void TfrmShowEDI::LeesEdiBestand(const QString& bestand)
{
    QFile f(bestand);
    if (!f.open(QIODevice::ReadOnly)) {
        ToonMelding(QStringLiteral("Bestand kan niet worden geopend: \n\r") + bestand, TMsgDlgType::mtError, mb::OK, 0);
        return;
    }
    ToonInhoud(f.readAll(), bestand);
}

void TfrmShowEDI::Openen()
{
    // Calling an empty std::function would throw, so a missing chooser is treated like a cancelled
    // dialog.
    const QString bestand = kiesOpenen ? kiesOpenen() : QString();
    if (!bestand.isEmpty()) LeesEdiBestand(bestand);
}

void TfrmShowEDI::Opslaan()
{
    const QString doel = kiesOpslaan ? kiesOpslaan(Bestandsnaam) : QString();
    if (doel.isEmpty()) return;
    QString fout;
    // On failure the helper puts the reason in fout, which goes into the message with the path.
    if (!SchrijfBestandVeilig(doel, m_inhoud, TBestandsToegang::Prive, fout))
        FoutMelding(QStringLiteral("Bestand ") + doel + QStringLiteral(" kan niet worden geschreven: ") + fout);
}

bool TfrmShowEDI::ZoekInMemo()
{
    const QString zoek = Edit->text();
    if (zoek.isEmpty()) return false;
    const QString tekst = TavMemo1->toPlainText();
    // Starting at the end of the selection makes repeated searches move on: after a hit at 10 to
    // 13 the next search starts at 13. It does not wrap round to the top.
    const qsizetype plek = tekst.indexOf(zoek, TavMemo1->textCursor().selectionEnd(), Qt::CaseInsensitive);
    if (plek < 0) {
        QApplication::beep();
        return false;
    }
    QTextCursor c = TavMemo1->textCursor();
    c.setPosition(static_cast<int>(plek));
    // KeepAnchor leaves the anchor at the start of the hit while the cursor moves to its end,
    // which selects the hit and sets the start for the next search.
    c.setPosition(static_cast<int>(plek + zoek.size()), QTextCursor::KeepAnchor);
    TavMemo1->setTextCursor(c);
    return true;
}

void ToonEdiVenster(const QByteArray& inhoud, const QString& caption, const QString& bestandsnaam)
{
    // The dialog lives on the stack: exec blocks until it is closed, and its widgets and content
    // are gone on return. An empty caption leaves the title set by the constructor.
    TfrmShowEDI venster(QApplication::activeWindow());
    if (!caption.isEmpty()) venster.setWindowTitle(caption);
    venster.Bestandsnaam = bestandsnaam;
    venster.ToonEdiRegels(inhoud);
    venster.exec();
}

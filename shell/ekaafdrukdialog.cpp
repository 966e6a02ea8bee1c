/*
 * Applies one action to each selected assessment copy of a list, and holds the print question and
 * the column layout for such lists. Marking, status change, deletion and printing follow one path:
 * call OnthoudPositie, gather the selection, ask the user where needed, and pass a per-id lambda
 * to Verwerk, which runs it and queries the list again. Errors travel as exceptions and are shown
 * to the user. BerekenEKAVelden fills the calculated fields under the names that
 * ZetEKALijstKolommen declares, so these two must stay in step.
 */
#include "shell/ekaafdrukdialog.h"

#include "controls/tavdblijstform.h"
#include "database/datamodule.h"
#include "foundation/errormessage.h"
#include "foundation/sofinummer.h"
#include "foundation/codetabellen.h"
#include "foundation/tavfout.h"
#include "foundation/tavinifile.h"
#include "print/rtfweergave.h"
#include "shell/tavhoofdform.h"
#include "workflow/ekabewerkingen.h"
#include "workflow/ekacodes.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kSleutelToelichting = QStringLiteral("ToelichtingNietPrinten");

// An ETavFout carries its text as a QString and is used as it stands; the what() of another
// exception is read as UTF-8.
QString Tekst(const std::exception& e)
{
    if (const auto* t = dynamic_cast<const ETavFout*>(&e)) return t->Melding();
    return QString::fromUtf8(e.what());
}

// The selected rows of the list in order, with the current row among them.
QList<int> SelectieMetHuidige(TTavDbLijst& lijst)
{
    // The select call adds to the selection without clearing it: with rows 2 and 4 selected and
    // row 7 current, all three are returned. The visible selection changes too. Without a current
    // row only the existing selection counts.
    const QModelIndex huidig = lijst.currentIndex();
    if (huidig.isValid() && lijst.selectionModel())
        lijst.selectionModel()->select(huidig, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    return lijst.GeselecteerdeRijen();
}

// Throws instead of returning null. The lambdas call it once per id inside Verwerk, so a closed
// database is reported there as an error of that row.
TTavDataModule& Dm()
{
    TTavDataModule* dm = GetDataModule();
    if (!dm) throw ETavFout(QStringLiteral("Geen database geopend"));
    return *dm;
}

// Counting also selects the current row, so the number in a question matches the rows that Verwerk
// gathers afterwards.
int AantalGeselecteerd(TTavDbLijst& lijst) { return static_cast<int>(SelectieMetHuidige(lijst).size()); }

// One line of text for a copy. The number is padded to 25 characters so that the names line up in
// a fixed-width font; a longer number is not cut off.
QString Regel(TTavDbLijst& lijst, int rij)
{
    return FormatteerAanslagnummer(lijst.Waarde(rij, QStringLiteral("Aanslagnummer")).toString())
               .leftJustified(25, QLatin1Char(' ')) +
           lijst.Waarde(rij, QStringLiteral("Naam")).toString();
}

bool Vraag(const QString& vraag)
{
    return ToonMelding(vraag, TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) == mr::Yes;
}

}  // namespace

void BerekenEKAVelden(TDbRij& rij, bool viaZonderBetaaldatum)
{
    rij.Zet(QStringLiteral("StatusPic"), AanslagStatusLetter(rij.Waarde(QStringLiteral("Status")).toInt()));
    rij.Zet(QStringLiteral("Aanslag"), FormatteerAanslagnummer(rij.Tekst(QStringLiteral("Aanslagnummer"))).left(30));
    rij.Zet(QStringLiteral("Soort"), BelastingCodeAfkorting(rij.Tekst(QStringLiteral("BelastingCode"))));
    rij.Zet(QStringLiteral("Type"), AanslagSoortOmschrijving(rij.Tekst(QStringLiteral("Aanslagsoort"))));
    // The date stays empty for tax code VIA when viaZonderBetaaldatum is set. Otherwise the
    // characters from space to tilde are kept and control characters drop out, so "ab" followed by
    // a line break becomes "ab".
    QString datum;
    if (!viaZonderBetaaldatum || rij.Tekst(QStringLiteral("BelastingCode")) != QLatin1String("VIA"))
        for (const QChar c : rij.Tekst(QStringLiteral("UitersteBetDtm")))
            if (c >= QLatin1Char(' ') && c <= QLatin1Char('~')) datum += c;
    rij.Zet(QStringLiteral("Uiterste_Betaaldatum"), datum.left(255));
}

void Verwerk(TTavDbLijst& lijst, const TcontrolArray& controls, const std::function<void(qint32 id)>& routine)
{
    try {
        const QList<int> rijen = SelectieMetHuidige(lijst);
        for (QWidget* c : controls) c->hide();
        // Row numbers are turned into ids before any routine runs, because the routines and the
        // events handled between them may change the rows. A row whose id cannot be read is
        // reported and left out; the others go on.
        QList<qint32> ids;
        for (int rij : rijen) {
            try {
                const QVariant id = lijst.Waarde(rij, lijst.VeldID);
                if (!id.isValid()) throw ETavFout(QStringLiteral("Rij ") + QString::number(rij) + QStringLiteral(" niet leesbaar"));
                ids << id.toInt();
            } catch (const std::exception& e) {
                FoutMelding(Tekst(e));
            }
        }
        for (qint32 id : ids) {
            try {
                routine(id);
                // Handles pending events between two rows so the window keeps painting. The
                // caller's buttons are hidden by now and cannot be clicked to start a second
                // action.
                QCoreApplication::processEvents();
            } catch (const std::exception& e) {
                // OK continues with the next id. Abort leaves the loop, but the controls still
                // come back and the query still runs, so the rows already processed show their new
                // state.
                if (ErrorMessage(QStringLiteral("Fout bij verwerken opdracht:\r\n") + Tekst(e), TMsgDlgType::mtError,
                                 mb::OK | mb::Abort, false, 0) == mr::Abort)
                    break;
            }
        }
        for (QWidget* c : controls) c->show();
        lijst.VoerQueryUit();
    } catch (const std::exception& e) {
        // An exception from the gathering or from the closing query would otherwise leave the
        // caller's controls hidden.
        for (QWidget* c : controls) c->show();
        FoutMelding(QStringLiteral("Fout in EkaTools.Verwerk:+ \r\n") + Tekst(e));
    }
}

void MarkeerGeselecteerdeEKAs(TTavDbLijst& lijst, const TcontrolArray& controls, bool gelezen)
{
    // The position is noted before the selection is touched and before Verwerk queries the list
    // again. A question follows only for two or more rows; answering no leaves the copies as they
    // are.
    lijst.OnthoudPositie();
    const int aantal = AantalGeselecteerd(lijst);
    if (aantal > 1 && !Vraag(QStringLiteral("Wilt u van deze ") + QString::number(aantal) +
                             QStringLiteral(" kopieen van aanslagen markeren als ") +
                             (gelezen ? QStringLiteral("gelezen") : QStringLiteral("ongelezen")) + QStringLiteral("?")))
        return;
    Verwerk(lijst, controls, [gelezen](qint32 id) { ZetEKAGelezen(Dm(), id, gelezen); });
}

void WijzigStatusGeselecteerdeEKAs(TTavDbLijst& lijst, const TcontrolArray& controls, int status)
{
    lijst.OnthoudPositie();
    const QList<int> rijen = SelectieMetHuidige(lijst);
    const int aantal = static_cast<int>(rijen.size());
    if (aantal > 1 && !Vraag(QStringLiteral("Wilt u van deze ") + QString::number(aantal) +
                             QStringLiteral(" kopieen van aanslagen de status wijzigen in '") +
                             AanslagStatusTekst(status) + QStringLiteral("' ?")))
        return;
    // The rows by id, to name the copies whose status could not change.
    QHash<qint32, QString> regels;
    // The texts are read now because the query at the end of Verwerk replaces the rows.
    for (int rij : rijen) regels.insert(lijst.Waarde(rij, lijst.VeldID).toInt(), Regel(lijst, rij));
    QStringList ongewijzigd;
    // Capturing locals by reference is allowed because Verwerk runs the routine before it returns.
    // A refused change ends up in ongewijzigd, under its bare id if no text was kept; a thrown
    // error is reported by Verwerk and not listed here.
    Verwerk(lijst, controls, [&](qint32 id) {
        if (!WijzigEKAStatus(Dm(), id, status)) ongewijzigd << regels.value(id, QString::number(id));
    });
    if (!ongewijzigd.isEmpty())
        ToonResultatenMetKop(ongewijzigd, QStringLiteral("De status van deze kopieen van aanslagen is niet gewijzigd in '") +
                                              AanslagStatusTekst(status) + QStringLiteral("':"));
}

void VerwijderGeselecteerdeEKAs(TTavDbLijst& lijst, const TcontrolArray& controls)
{
    lijst.OnthoudPositie();
    const int aantal = AantalGeselecteerd(lijst);
    if (aantal > 1 && !Vraag(QStringLiteral("Weet u zeker dat u deze ") + QString::number(aantal) +
                             QStringLiteral(" kopieen van aanslagen verwijderen? ")))
        return;
    // A single copy reaches this point without a question from this function.
    Verwerk(lijst, controls, [](qint32 id) { VerwijderEKA(Dm(), id); });
}

void DrukGeselecteerdeEKAsAf(TTavDbLijst& lijst, const TcontrolArray& controls)
{
    lijst.OnthoudPositie();
    TdlgVrgEKAAfdruk vraag(HoofdForm());
    // The lines serve only to show what was selected; printing gathers the ids again in Verwerk.
    // Abort on an unreadable row ends the listing, after which the question still appears with the
    // lines read so far.
    QStringList regels;
    for (int rij : SelectieMetHuidige(lijst)) {
        try {
            regels << Regel(lijst, rij);
        } catch (const std::exception& e) {
            if (ToonMelding(QStringLiteral("Fout:\r\n") + Tekst(e), TMsgDlgType::mtError, mb::OK | mb::Abort, 0) ==
                mr::Abort)
                break;
        }
    }
    vraag.Memo1->setPlainText(regels.join(QLatin1Char('\n')));
    if (vraag.exec() != QDialog::Accepted) return;
    // The dialog is a local object and still exists after exec, so its check box can be read here;
    // the lambda takes the value as a copy.
    const int zonderToelichting = vraag.cbxGeenToelichtingJN->isChecked() ? 1 : 0;
    Verwerk(lijst, controls, [zonderToelichting](qint32 id) { DrukEKAAf(Dm(), id, zonderToelichting, DrukRtfStreamAf); });
}

TdlgVrgEKAAfdruk::TdlgVrgEKAAfdruk(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("dlgVrgEKAAfdruk"));
    setWindowTitle(QStringLiteral("Afdrukken EKA's"));
    auto* kolom = new QVBoxLayout(this);
    kolom->addWidget(new QLabel(QStringLiteral("De volgende EKA's worden afgedrukt:"), this));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    kolom->addWidget(Memo1);
    cbxGeenToelichtingJN = new QCheckBox(QStringLiteral("Toelichting niet afdrukken"), this);
    kolom->addWidget(cbxGeenToelichtingJN);
    auto* knoppen = new QHBoxLayout;
    btnAfdrukken = new QPushButton(QStringLiteral("Afdrukken"), this);
    btnAfdrukken->setDefault(true);
    btnAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    btnPrinterinstellingen = new QPushButton(QStringLiteral("Printerinstellingen"), this);
    btnPrinterinstellingen->setToolTip(QStringLiteral("printer selecteren, papierkeuze etc."));
    knoppen->addWidget(btnAfdrukken);
    knoppen->addWidget(btnAnnuleren);
    knoppen->addStretch();
    knoppen->addWidget(btnPrinterinstellingen);
    kolom->addLayout(knoppen);
    connect(btnAfdrukken, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
    // The printer settings need a main form with user settings; without them the button does
    // nothing and the question stays open.
    connect(btnPrinterinstellingen, &QPushButton::clicked, this, [] {
        if (TTavHoofdForm* hoofd = HoofdForm(); hoofd && hoofd->GebruikersInstellingen()) hoofd->Printerinstellingen();
    });
    // The choice is written at the click itself, so it is kept even when the user then cancels.
    // The clicked signal does not fire for setChecked, so loading the setting in showEvent does
    // not write it back.
    connect(cbxGeenToelichtingJN, &QCheckBox::clicked, this, [](bool aan) {
        TTavHoofdForm* hoofd = HoofdForm();
        if (TTavIniFile* ini = hoofd ? hoofd->GebruikersInstellingen() : nullptr)
            ini->WriteString(hoofd->ProgrammaSectie(), kSleutelToelichting, aan ? QStringLiteral("j") : QStringLiteral("n"));
    });
    resize(460, 320);
    // Freezes the size just set, so the user cannot resize the dialog.
    setFixedSize(size());
}

void TdlgVrgEKAAfdruk::showEvent(QShowEvent* e)
{
    TTavHoofdForm* hoofd = HoofdForm();
    // Read at each showing; a missing setting counts as "n", which prints the explanation.
    if (TTavIniFile* ini = hoofd ? hoofd->GebruikersInstellingen() : nullptr)
        cbxGeenToelichtingJN->setChecked(ini->ReadString(hoofd->ProgrammaSectie(), kSleutelToelichting,
                                                         QStringLiteral("n")) == QLatin1String("j"));
    // Centres the dialog on its parent: a parent at x 100 and 1000 wide has its centre at 599, a
    // dialog 460 wide has 229, so the left edge comes at 370.
    if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
    QDialog::showEvent(e);
}

void ZetEKALijstKolommen(TTavDbLijst& l, int naamBreedte, const std::vector<TKolomDefinitie>& extra)
{
    // Extended selection lets the user pick several rows, which the operations above rely on.
    l.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // These five names are the ones BerekenEKAVelden sets on a row; a new calculated column needs
    // an entry here, a column below and a value there.
    l.BerekendeVelden = {QStringLiteral("StatusPic"), QStringLiteral("Aanslag"), QStringLiteral("Soort"),
                         QStringLiteral("Type"), QStringLiteral("Uiterste_Betaaldatum")};
    std::vector<TKolomDefinitie> kolommen{
        {QStringLiteral("StatusPic"), 30, Qt::AlignCenter, QStringLiteral("Ok"), true},
        {QStringLiteral("Naam"), naamBreedte, Qt::AlignLeft, QStringLiteral("Naam"), true},
        {QStringLiteral("Aanslag"), 130, Qt::AlignLeft, QStringLiteral("Aanslag"), true},
        {QStringLiteral("Soort"), 60, Qt::AlignLeft, QStringLiteral("Soort"), true},
        {QStringLiteral("Type"), 140, Qt::AlignLeft, QStringLiteral("Type"), true},
        {QStringLiteral("Aanslagperiode"), 90, Qt::AlignLeft, QStringLiteral("Periode"), true},
        {QStringLiteral("Dagtekening"), 80, Qt::AlignLeft, QStringLiteral("Dagtekening"), true},
        {QStringLiteral("Uiterste_Betaaldatum"), 110, Qt::AlignLeft, QStringLiteral("Uiterste betaaldatum"), true}};
    // Extra columns go to the right of the eight fixed ones. The alert list gives a name width of
    // 200 and one extra column of 60, which brings the total to 900, the width of its dialog.
    kolommen.insert(kolommen.end(), extra.begin(), extra.end());
    l.ZetKolommen(kolommen);
}

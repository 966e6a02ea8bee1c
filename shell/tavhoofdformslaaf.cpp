// The main window as a slave of the bulk migration tool: the command line
// is read during the window build, and the slave's commands reach the
// window's state (ready, hide, restore, quit) through these services.

#include "foundation/errormessage.h"
#include "migration/migratieslaaf.h"
#include "migration/migratiezip.h"
#include "shell/rssfeed.h"
#include "shell/tavhoofdform.h"

#include <QApplication>

bool TTavHoofdForm::MigratieSlaveActief() const { return m_migratieSlaaf && m_migratieSlaaf->Actief; }

void TTavHoofdForm::CreateMigrationSlave()
{
    LogStap(QStringLiteral("TTavHoofdForm.CreateMigrationSlave"));
    const QString opdracht = SlaafOpdrachtTekst(m_argumenten.mid(1));
    const bool guidGezien = opdracht.left(38).compare(MigratieSlaafGUID(), Qt::CaseInsensitive) == 0;
    TMigratieSlaafDiensten d;
    d.gereed = [this] { return m_migratieGereed; };
    d.verwerkBerichten = [] { QCoreApplication::processEvents(); };
    d.verberg = [this] {
        showMinimized();
        hide();
    };
    d.herstel = [this] {
        if (isMinimized()) showNormal();
    };
    d.stop = [] { QCoreApplication::quit(); };
    d.maakZip = [](const QString& zipPad, const QStringList& ids, QString& fout, quint16* voortgang,
                   const bool* annuleer) { return MaakMigratieBestand(zipPad, ids, fout, voortgang, annuleer, true); };
    m_migratieSlaaf = std::make_unique<TMigrationSlave>(std::move(d));
    if (!opdracht.isEmpty()) m_migratieSlaaf->LeesVerzoek(opdracht);
    if (m_migratieSlaaf->Actief) {
        QString fout;
        if (!m_migratieSlaaf->Luister(fout)) {
            m_migratieSlaaf->Actief = false;
            m_migratieSlaaf->Fout = fout;
        }
    }
    if (!m_migratieSlaaf->Waarschuwing.isEmpty()) FoutMelding(m_migratieSlaaf->Waarschuwing, true);
    if (m_migratieSlaaf->Actief) {
        RSSGestopt() = true;
    } else if (guidGezien) {
        // The password part never reaches the screen or the logs.
        FoutMelding(QStringLiteral("MigrationSlave is NIET geactiveerd:\r\n") + m_migratieSlaaf->Fout + QStringLiteral("\r\n") +
                    VerbergSlaafWachtwoord(opdracht));
    }
}

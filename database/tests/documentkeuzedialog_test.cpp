// The file-open dialog of storing a picked file: title, filters and the
// preselected file of a shown document.
#include "database/documentkeuzedialog.h"
#include "database/documentkoppelingen.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>

// Builds the dialog for picking a file from the real title and filter functions and reads its
// state back without showing it. The third argument is the path of an existing file; from it the
// dialog must take both its start folder and its preselected name.
TEST(DocumentKeuzeDialoog, TitelFiltersEnStartbestand)
{
    QTemporaryDir map;
    const QString getoond = map.path() + QStringLiteral("/rapport.pdf");
    QFile f(getoond);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    auto dialoog = MaakBestandKiesDialoog(DocumentKiesTitel(), DocumentKiesFilter(), getoond);
    dialoog->setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(dialoog->windowTitle(), QStringLiteral("Kies bestand"));
    EXPECT_EQ(dialoog->nameFilters(),
              (QStringList{QStringLiteral("Tekst (*.pdf *.rtf *.txt *.doc *.docx)"), QStringLiteral("Excel (*.xls *.xlsx)"),
                           QStringLiteral("Powerpoint (*.ppt *.pptx *.pps *.ppsx)"), QStringLiteral("Webpaginas (*.htm *.html)"),
                           QStringLiteral("Verzendbestanden (*.xml *.xbrl *.edi)")}));
    EXPECT_EQ(dialoog->selectedNameFilter(), QStringLiteral("Tekst (*.pdf *.rtf *.txt *.doc *.docx)"));
    EXPECT_EQ(dialoog->fileMode(), QFileDialog::ExistingFile);
    // Both paths are made canonical because a temporary folder may be reached through a symbolic
    // link, and then the same folder would differ as text.
    EXPECT_EQ(QFileInfo(dialoog->directory().absolutePath()).canonicalFilePath(), QFileInfo(map.path()).canonicalFilePath());
    EXPECT_EQ(QFileInfo(dialoog->selectedFiles().value(0)).fileName(), QStringLiteral("rapport.pdf"));
}

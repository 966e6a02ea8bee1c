#include "database/databasemap.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

bool MaakDatabaseMap(const QString& map)
{
    if (!QDir().mkpath(map))
        return false;
    // Qt's permissions know no setgid bit: the mode is set directly. A folder
    // of another owner keeps its mode: the database in it stays usable.
    ::chmod(QFile::encodeName(map).constData(), kDatabaseMapModus);
    return true;
}

#include "database/databasemap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

bool MaakDatabaseMap(const QString& map)
{
    // An existing folder keeps the mode its owner gave it (also a read-only
    // one: the caller says why it cannot be written).
    if (QFileInfo(map).isDir())
        return true;
    if (!QDir().mkpath(map))
        return false;
    // Qt's permissions know no setgid bit: the mode is set directly.
    ::chmod(QFile::encodeName(map).constData(), kDatabaseMapModus);
    return true;
}

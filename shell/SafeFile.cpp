#include "SafeFile.h"

#include <QSaveFile>

namespace tv {

bool WriteFileSafely(const QString& path, std::string_view contents)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(contents.size());
    // A short file sits in Qt's buffer until the flush, and QSaveFile does not
    // see a flush that fails when it closes: flush here and check it.
    if (file.write(contents.data(), size) != size || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace tv

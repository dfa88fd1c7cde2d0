#include "Documents.h"

#include "Budget.h"

#include <QFileInfo>
#include <QStringList>

namespace tv {

const std::vector<DocumentKind>& DocumentKinds()
{
    static const std::vector<DocumentKind> kinds = {
        {QStringLiteral("bgt"), QStringLiteral("application/x-tallyvane-budget"), PlannerKind::Budget,
         [](QWidget* planner, const QString& directory, const QString& fileName) {
             if (auto* budget = dynamic_cast<Budget*>(planner))
                 budget->OpenFile(directory.toStdString(), fileName.toStdString());
         }},
    };
    return kinds;
}

const DocumentKind* DocumentKindOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const DocumentKind& kind : DocumentKinds())
        if (kind.suffix == suffix)
            return &kind;
    return nullptr;
}

QString DocumentPatterns()
{
    QStringList patterns;
    for (const DocumentKind& kind : DocumentKinds())
        patterns << QStringLiteral("*.") + kind.suffix;
    return patterns.join(QStringLiteral(", "));
}

bool OpenDocument(MenuMain& menu, const QString& path)
{
    const DocumentKind* kind = DocumentKindOf(path);
    if (!kind)
        return false;
    QWidget* planner = menu.OpenPlanner(kind->planner);
    if (!planner)
        return false;
    // The planners' open sequences join a directory ending in "/" and a name.
    const QFileInfo file(path);
    QString directory = file.absolutePath();
    if (!directory.endsWith(QLatin1Char('/')))
        directory += QLatin1Char('/');
    kind->open(planner, directory, file.fileName());
    return true;
}

} // namespace tv

/*
 * Ties each file suffix the program opens to a planner and to the steps that load the file there.
 * The lookup, the pattern text and OpenDocument all work from this one table, so a new row also
 * reaches the check and the messages of ReadCommandLine. OpenDocument finds the row, has the menu
 * open the planner, then runs the row's `open` on that window. Export keeps its own list of
 * suffixes.
 */
#include "Documents.h"

#include "BudgetWindow.h"
#include "PlanCommands.h"

#include <QFileInfo>
#include <QStringList>

namespace tv {

const std::vector<DocumentKind>& DocumentKinds()
{
    // Built once, on the first call, and not changed afterwards, so the pointers DocumentKindOf
    // gives out stay valid.
    static const std::vector<DocumentKind> kinds = {
        { QStringLiteral("bgt"), QStringLiteral("application/x-tallyvane-budget"), PlannerKind::Budget,
            [](QWidget* planner, const QString& directory, const QString& fileName) {
                if (auto* budget = dynamic_cast<BudgetWindow*>(planner))
                    budget->openFile(directory.toStdString(), fileName.toStdString());
            } },
        // A plan opens as the planner's "Open plan…" opens it: a bad file gets
        // its message and the planner keeps its defaults.
        { QStringLiteral("mtg"), QStringLiteral("application/x-tallyvane-mortgage-plan"), PlannerKind::Mortgage,
            [](QWidget* planner, const QString& directory, const QString& fileName) {
                if (PlanCommands* plans = PlanCommands::Of(planner))
                    plans->Open(directory + fileName);
            } },
        { QStringLiteral("svp"), QStringLiteral("application/x-tallyvane-savings-plan"), PlannerKind::Savings,
            [](QWidget* planner, const QString& directory, const QString& fileName) {
                if (PlanCommands* plans = PlanCommands::Of(planner))
                    plans->Open(directory + fileName);
            } },
    };
    return kinds;
}

const DocumentKind* DocumentKindOf(const QString& path)
{
    // Only the part after the last dot counts: "My.Plan.MTG" gives "mtg". A name without a dot
    // gives an empty suffix, which matches no row.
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

bool OpenDocument(MainMenu& menu, const QString& path)
{
    const DocumentKind* kind = DocumentKindOf(path);
    if (!kind)
        return false;
    QWidget* planner = menu.openPlanner(kind->planner);
    if (!planner)
        return false;
    // The planners' open sequences join a directory ending in "/" and a name.
    const QFileInfo file(path);
    QString directory = file.absolutePath();
    // absolutePath() ends in a slash only for the root: "/home/a" becomes "/home/a/", while "/" is
    // kept.
    if (!directory.endsWith(QLatin1Char('/')))
        directory += QLatin1Char('/');
    kind->open(planner, directory, file.fileName());
    // True says that the planner opened, not that the file could be read, since `open` returns
    // nothing.
    return true;
}

} // namespace tv

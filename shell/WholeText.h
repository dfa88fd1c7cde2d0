#pragma once

#include <QString>

class QLabel;
class QTableView;

namespace tv {

// Widens each column of a grid that is narrower than the widest text it
// holds, so no figure shows with digits cut off. Columns are never narrowed.
void WidenColumnsToContents(QTableView* grid);

// Shows the whole text in a label of fixed size: where the text is wider than
// the label, the label's font gets smaller until it fits; a text that fits is
// shown in the label's own font again.
void ShowWholeText(QLabel* label, const QString& text);

} // namespace tv

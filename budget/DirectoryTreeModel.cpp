/*
 * Keeps a tree of directory nodes, filled from the disk one level at a time, and serves it to a Qt
 * view. A model index carries a pointer to its node and an invalid index stands for the root, so
 * node() and indexOf() translate between the two. Opening an entry in a view leads through
 * canFetchMore() to fetchMore(), and a search by path triggers the same reading. Since indexes
 * hold raw pointers, existing nodes are replaced only inside a model reset.
 */
#include "DirectoryTreeModel.h"

#include "FolderListing.h"

#include <QDir>

namespace tv {

DirectoryTreeModel::DirectoryTreeModel(QObject* parent)
    : QAbstractItemModel(parent)
    , root_(std::make_unique<Node>())
{
}

DirectoryTreeModel::~DirectoryTreeModel() = default;

void DirectoryTreeModel::setRoot(const QString& root)
{
    // The old nodes are freed between the two reset calls, which tell views to drop their indexes;
    // otherwise those would point at freed memory.
    beginResetModel();
    root_ = std::make_unique<Node>();
    root_->path = QDir::cleanPath(root);
    readLevel(*root_);
    endResetModel();
}

void DirectoryTreeModel::reread()
{
    // Most often nothing changed: the entries stay, and so does the view's
    // layout of them (opened levels, the current entry), which costs more to
    // make again than reading the levels.
    if (matchesDisk(*root_))
        return;
    const QString root = root_->path; // a copy: setRoot replaces the node holding it
    setRoot(root);
}

bool DirectoryTreeModel::matchesDisk(const Node& node)
{
    // An unread level has shown no entries that could be out of date, so the walk ends here
    // without touching the disk.
    if (!node.read)
        return true;
    const QStringList names = ListSubdirectories(node.path);
    if (names.size() != static_cast<qsizetype>(node.children.size()))
        return false;
    for (std::size_t i = 0; i < node.children.size(); ++i)
        if (node.children[i]->name != names[static_cast<qsizetype>(i)])
            return false;
    // Deeper levels are listed only once this one agrees, so a removed directory is noticed at its
    // parent.
    for (const auto& child : node.children)
        if (!matchesDisk(*child))
            return false;
    return true;
}

void DirectoryTreeModel::readLevel(Node& node)
{
    node.read = true;
    node.children.clear();
    const QStringList names = ListSubdirectories(node.path);
    node.children.reserve(static_cast<std::size_t>(names.size()));
    for (const QString& name : names) {
        auto child = std::make_unique<Node>();
        child->name = name;
        // A drive root already ends in a slash: "C:/" gives "C:/Data", while "C:/Data" gives
        // "C:/Data/Home".
        child->path = node.path.endsWith(QLatin1Char('/')) ? node.path + name : node.path + QLatin1Char('/') + name;
        child->parent = &node;
        // Taken before the push, so the first child gets 0; indexOf() needs it to equal the
        // position in the vector.
        child->row = static_cast<int>(node.children.size());
        node.children.push_back(std::move(child));
    }
}

DirectoryTreeModel::Node* DirectoryTreeModel::node(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : root_.get();
}

QModelIndex DirectoryTreeModel::indexOf(Node* n) const
{
    return n == root_.get() || !n ? QModelIndex() : createIndex(n->row, 0, n);
}

QModelIndex DirectoryTreeModel::indexOf(const QString& path)
{
    // With root "C:/", the path "C:/Data/Home" becomes "Data/Home" and is followed in two steps. A
    // path on another drive stays absolute and is refused below.
    const QString relative = QDir(root_->path).relativeFilePath(QDir::cleanPath(path));
    if (relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative))
        return {};
    Node* at = root_.get();
    if (relative == QLatin1String("."))
        return {};
    for (const QString& name : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // Goes through fetchMore() rather than readLevel(), so that attached views are told of the
        // new rows.
        if (!at->read)
            fetchMore(indexOf(at));
        Node* next = nullptr;
        for (const auto& child : at->children) {
            if (child->name == name) {
                next = child.get();
                break;
            }
        }
        if (!next)
            return {};
        at = next;
    }
    return indexOf(at);
}

QString DirectoryTreeModel::filePath(const QModelIndex& index) const
{
    return node(index)->path;
}

QModelIndex DirectoryTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const Node* above = node(parent);
    if (column != 0 || row < 0 || row >= static_cast<int>(above->children.size()))
        return {};
    return createIndex(row, 0, above->children[static_cast<std::size_t>(row)].get());
}

QModelIndex DirectoryTreeModel::parent(const QModelIndex& child) const
{
    return child.isValid() ? indexOf(node(child)->parent) : QModelIndex();
}

int DirectoryTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    return static_cast<int>(node(parent)->children.size());
}

int DirectoryTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant DirectoryTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return node(index)->name;
    if (role == PathRole)
        return node(index)->path;
    return {};
}

bool DirectoryTreeModel::hasChildren(const QModelIndex& parent) const
{
    // A level not read yet may hold directories: it is read when opened.
    const Node* n = node(parent);
    return !n->read || !n->children.empty();
}

bool DirectoryTreeModel::canFetchMore(const QModelIndex& parent) const
{
    return !node(parent)->read;
}

void DirectoryTreeModel::fetchMore(const QModelIndex& parent)
{
    Node* n = node(parent);
    if (n->read)
        return;
    Node level;
    // Read into a scratch node first, because beginInsertRows() needs the number of rows before
    // they appear in the tree.
    level.path = n->path;
    readLevel(level);
    if (level.children.empty()) {
        // No directories below after all: the entry loses its expander.
        n->read = true;
        if (parent.isValid())
            emit dataChanged(parent, parent);
        return;
    }
    beginInsertRows(parent, 0, static_cast<int>(level.children.size()) - 1);
    n->read = true;
    n->children = std::move(level.children);
    // The children were made with the scratch node as parent, which is gone after this call.
    for (const auto& child : n->children)
        child->parent = n;
    endInsertRows();
}

} // namespace tv

#pragma once

#include <QAbstractItemModel>
#include <QString>

#include <memory>
#include <vector>

namespace tv {

// The directories under one root (a drive), read from the disk level by
// level as they are opened, at once and on the caller's thread: a level is
// read when it is first opened and kept until reread(). Nothing is watched.
// One column, the directory's name; PathRole gives its path.
class DirectoryTreeModel final : public QAbstractItemModel {
public:
    static constexpr int PathRole = Qt::UserRole + 1;

    explicit DirectoryTreeModel(QObject* parent = nullptr);
    ~DirectoryTreeModel() override;

    // Shows the directories under `root` (its first level read).
    void setRoot(const QString& root);
    QString root() const { return root_->path; }
    // Reads every level read so far again; when any of them changed on the
    // disk, the levels are read afresh from the root (the next look reads
    // the deeper ones), otherwise the entries stay as they are.
    void reread();
    // The entry of the directory `path`, the levels above it read as needed;
    // invalid when it is not under the root or not there.
    QModelIndex indexOf(const QString& path);
    QString filePath(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    struct Node {
        QString name;
        QString path;
        Node* parent = nullptr;
        int row = 0;
        bool read = false;
        std::vector<std::unique_ptr<Node>> children;
    };
    Node* node(const QModelIndex& index) const;
    QModelIndex indexOf(Node* node) const;
    // The subdirectories of `node`, sorted by name.
    static void readLevel(Node& node);
    // Whether each level read under `node` (itself included) still lists what the disk holds.
    static bool matchesDisk(const Node& node);

    std::unique_ptr<Node> root_;
};

} // namespace tv

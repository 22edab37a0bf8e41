#include "core/global_store_file.h"

#include <QFile>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Keeps the top level's keys as the parser meets them. A key whose value
// opens an object or a list is dropped with everything inside it.
class TopLevelKeys {
public:
    bool null() { return drop(); }
    bool boolean(bool value) {
        return keep(value ? QStringLiteral("true") : QStringLiteral("false"));
    }
    bool number_integer(Json::number_integer_t value) { return keep(QString::number(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return keep(QString::number(value)); }
    bool number_float(Json::number_float_t, const Json::string_t& text) {
        return keep(QString::fromStdString(text));
    }
    bool string(Json::string_t& value) { return keep(QString::fromStdString(value)); }
    bool binary(Json::binary_t&) { return false; }
    bool key(Json::string_t& name) {
        if (depth_ == 1)
            key_ = QString::fromStdString(name);
        return true;
    }
    bool start_object(std::size_t) { return open(); }
    bool start_array(std::size_t) { return depth_ > 0 && open(); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

    QHash<QString, QString> values;

private:
    bool open() {
        if (++depth_ > GlobalStoreFile::kMaxDepth)
            return false;
        if (depth_ == 2)
            values.remove(key_);
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }
    // Only a value of the top level belongs to a key; a value at depth 0 is
    // a file that is no object.
    bool keep(const QString& text) {
        if (depth_ == 1)
            values.insert(key_, text);
        return depth_ > 0;
    }
    bool drop() {
        if (depth_ == 1)
            values.remove(key_);
        return depth_ > 0;
    }

    int depth_ = 0;
    QString key_;
};

}  // namespace

GlobalStoreFile::Reading GlobalStoreFile::read(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxBytes)
        return {State::damaged, {}};
    const QByteArray bytes = file.read(kMaxBytes + 1);
    if (bytes.size() > kMaxBytes)
        return {State::damaged, {}};
    return parse(bytes);
}

GlobalStoreFile::Reading GlobalStoreFile::parse(const QByteArray& bytes) {
    TopLevelKeys keys;
    try {
        if (!Json::sax_parse(bytes.cbegin(), bytes.cend(), &keys))
            return {State::damaged, {}};
    } catch (const Json::exception&) {
        return {State::damaged, {}};
    }
    return {State::good, std::move(keys.values)};
}

QByteArray GlobalStoreFile::textOf(const QHash<QString, QString>& values) {
    // A sorted object: ordered_json would search its keys one by one on each insert.
    Json doc = Json::object();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        doc[it.key().toStdString()] = it.value().toStdString();
    return QByteArray::fromStdString(doc.dump());
}

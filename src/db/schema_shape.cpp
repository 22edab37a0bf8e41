#include "db/schema_shape.h"

#include <utility>

SchemaShape SchemaShape::of(AppExec& exec) {
    SchemaShape shape;
    for (const Row& row : exec.rawQuery(QStringLiteral(
             "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name")))
        shape.objects_.append({row.toText(QStringLiteral("type")), row.toText(QStringLiteral("name")),
                               row.toText(QStringLiteral("tbl_name")),
                               row.toText(QStringLiteral("sql"))});
    for (const Object& object : std::as_const(shape.objects_)) {
        if (object.type == QLatin1String("table") && !shape.isVirtualTable(object))
            shape.readTable(exec, object.name);
    }
    return shape;
}

const SchemaShape::Object* SchemaShape::find(const QString& type, const QString& name) const {
    for (const Object& object : objects_) {
        if (object.type == type && object.name == name)
            return &object;
    }
    return nullptr;
}

bool SchemaShape::isVirtualTable(const Object& table) const {
    return table.sql.startsWith(QLatin1String("CREATE VIRTUAL TABLE"), Qt::CaseInsensitive);
}

void SchemaShape::readTable(AppExec& exec, const QString& table) {
    QList<Column>& columns = columns_[table];
    for (const Row& row : exec.rawQuery(
             QStringLiteral("SELECT name, \"notnull\" AS not_null, dflt_value, pk, hidden "
                            "FROM pragma_table_xinfo(?) ORDER BY cid"),
             {table})) {
        columns.append({row.toText(QStringLiteral("name")), row.toInt(QStringLiteral("not_null")) != 0,
                        !row.value(QStringLiteral("dflt_value")).isNull(),
                        static_cast<int>(row.toInt(QStringLiteral("pk"))),
                        static_cast<int>(row.toInt(QStringLiteral("hidden")))});
    }
    QStringList& keys = indexKeys_[table];
    for (const Row& index : exec.rawQuery(
             QStringLiteral("SELECT name, \"unique\" AS is_unique, partial FROM pragma_index_list(?)"),
             {table})) {
        QStringList names;
        for (const Row& part : exec.rawQuery(
                 QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"),
                 {index.toText(QStringLiteral("name"))})) {
            const QString name = part.toText(QStringLiteral("name"));
            names.append(name.isEmpty() ? QStringLiteral("?") : name);
        }
        keys.append(QStringLiteral("%1|%2|%3")
                        .arg(index.toInt(QStringLiteral("is_unique")))
                        .arg(index.toInt(QStringLiteral("partial")))
                        .arg(names.join(QLatin1Char(','))));
    }
    keys.sort();
}

#include "db/schema_shape.h"

#include <QRegularExpression>

#include <utility>

SchemaShape SchemaShape::of(AppExec& exec) {
    SchemaShape shape;
    for (const Row& row : exec.rawQuery(QStringLiteral(
             "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name")))
        shape.objects_.append({row.toText(QStringLiteral("type")), row.toText(QStringLiteral("name")),
                               row.toText(QStringLiteral("tbl_name")),
                               row.toText(QStringLiteral("sql"))});
    // readTable fills the hashes and leaves this list alone, so the reference to the current
    // object stays good throughout.
    for (const Object& object : std::as_const(shape.objects_)) {
        if (object.type == QLatin1String("table") && !shape.isVirtualTable(object))
            shape.readTable(exec, object);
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

void SchemaShape::readTable(AppExec& exec, const Object& object) {
    const QString& table = object.name;
    constraints_.insert(table, constraintsIn(object.sql));
    QList<Column>& columns = columns_[table];
    // table_xinfo also lists the hidden and generated columns, which table_info leaves out. The
    // aliases are there because notnull and unique are SQL keywords and would need quotes at each
    // use.
    for (const Row& row : exec.rawQuery(
             QStringLiteral("SELECT name, \"notnull\" AS not_null, dflt_value, pk, hidden "
                            "FROM pragma_table_xinfo(?) ORDER BY cid"),
             {table})) {
        columns.append({row.toText(QStringLiteral("name")),
                        row.toInt(QStringLiteral("not_null")) != 0,
                        row.toText(QStringLiteral("dflt_value")),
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
            // SQLite gives a null name for an indexed expression, and toText reads it as empty
            // text. The mark keeps its place among the columns: an index on a, then lower(b),
            // gives "a,?".
            names.append(name.isEmpty() ? QStringLiteral("?") : name);
        }
        // The index's own name is left out. A unique index over a and b without a WHERE gives
        // "1|0|a,b".
        keys.append(QStringLiteral("%1|%2|%3")
                        .arg(index.toInt(QStringLiteral("is_unique")))
                        .arg(index.toInt(QStringLiteral("partial")))
                        .arg(names.join(QLatin1Char(','))));
    }
    // Without this, two files whose indexes were created in a different order would not compare
    // equal.
    keys.sort();
}

QStringList SchemaShape::constraintsIn(const QString& sql) {
    // \G ties the match to the offset passed in, so the pattern tests that one position and does
    // not search ahead.
    static const QRegularExpression word(QStringLiteral("\\G(CHECK|COLLATE)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression collation(QStringLiteral("\\G\\s*(\\w+)"));
    static const QRegularExpression opening(QStringLiteral("\\G\\s*\\("));
    QStringList found;
    qsizetype at = 0;
    while (at < sql.size()) {
        const QChar c = sql.at(at);
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            at = afterQuoted(sql, at);
            continue;
        }
        // The CHECK in my_check follows an underscore and is passed over; the \b in the pattern
        // does the same for the end of the word, as in checked.
        const bool wordStart = at == 0 || !(sql.at(at - 1).isLetterOrNumber() || sql.at(at - 1) == u'_');
        const QRegularExpressionMatch keyword =
            wordStart ? word.match(sql, at) : QRegularExpressionMatch();
        if (!keyword.hasMatch()) {
            ++at;
            continue;
        }
        const qsizetype after = keyword.capturedEnd();
        const bool isCheck = keyword.captured(1).compare(QLatin1String("CHECK"), Qt::CaseInsensitive) == 0;
        const QRegularExpressionMatch rest = (isCheck ? opening : collation).match(sql, after);
        // The match ends just past the opening parenthesis, so one is taken off to let
        // afterParentheses count it as the first level. With no match, the clause is the keyword
        // alone.
        const qsizetype end = !rest.hasMatch() ? after
                              : isCheck       ? afterParentheses(sql, rest.capturedEnd() - 1)
                                              : rest.capturedEnd();
        found.append(sql.mid(at, end - at).simplified());
        // Going on from the clause's end keeps a COLLATE inside a CHECK as part of that CHECK, not
        // as an entry of its own.
        at = end;
    }
    return found;
}

qsizetype SchemaShape::afterQuoted(const QString& sql, qsizetype at) {
    const QChar close = sql.at(at) == u'[' ? QChar(u']') : sql.at(at);
    for (qsizetype i = at + 1; i < sql.size(); ++i) {
        if (sql.at(i) != close)
            continue;
        // A doubled quote stands for itself.
        if (close != u']' && i + 1 < sql.size() && sql.at(i + 1) == close) {
            // Steps over the second quote of the pair, so 'it''s' ends at its last quote and not
            // in the middle.
            ++i;
            continue;
        }
        return i + 1;
    }
    return sql.size();
}

qsizetype SchemaShape::afterParentheses(const QString& sql, qsizetype at) {
    int depth = 0;
    for (qsizetype i = at; i < sql.size();) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            // A parenthesis inside quotes, as in (a <> ')'), must not change the depth.
            i = afterQuoted(sql, i);
            continue;
        }
        if (c == u'(')
            ++depth;
        else if (c == u')' && --depth == 0)
            return i + 1;
        ++i;
    }
    return sql.size();
}

// Checks a control's Qt properties against its property table: every row is a Qt property under its
// dispatch name, writable exactly when dispatch can put it, with its change signal; the saved
// properties are the stored and designable ones (what a designer shows and a .ui file keeps); an
// enumeration property is the Qt enumeration of the type information's enumeration, key for key;
// and the Qt value is the dispatch value.
#pragma once

#include "quor/host/PropertyTable.h"
#include "quor/host/QtBridge.h"

#include <QMetaEnum>
#include <QMetaProperty>

#include <gtest/gtest.h>

namespace quor::testing {

template <class C> void expectQtPropertiesFollowTable(C& control, const host::PropertyTable<C>& table) {
    const QMetaObject* meta = control.metaObject();
    const host::TypeInfo& info = control.typeInfo();
    for (const auto& row : table.rows()) {
        SCOPED_TRACE(row.name);
        const int index = meta->indexOfProperty(row.name.c_str());
        ASSERT_GE(index, meta->propertyOffset());
        const QMetaProperty property = meta->property(index);
        EXPECT_EQ(property.isWritable(), row.put != nullptr);
        EXPECT_EQ(property.isStored(), row.saved());
        EXPECT_EQ(property.isDesignable(), row.saved());
        ASSERT_TRUE(property.hasNotifySignal());
        EXPECT_EQ(property.notifySignal().name().toStdString(), host::qtChangeSignal(row.name));
        const QVariant qt = control.property(row.name.c_str());
        const host::Variant viaDispatch = row.get(control);
        if (const host::EnumInfo* enumeration = info.enumeration(row.typeName)) {
            ASSERT_TRUE(property.isEnumType());
            const QMetaEnum qtEnum = property.enumerator();
            EXPECT_EQ(qtEnum.enumName(), enumeration->name);
            ASSERT_EQ(qtEnum.keyCount(), static_cast<int>(enumeration->members.size()));
            for (int k = 0; k < qtEnum.keyCount(); ++k) {
                const auto& member = enumeration->members[static_cast<std::size_t>(k)];
                EXPECT_EQ(qtEnum.key(k), member.name);
                EXPECT_EQ(qtEnum.value(k), member.value) << member.name;
            }
            EXPECT_EQ(qt.toInt(), viaDispatch.toInt32());
        } else {
            EXPECT_FALSE(property.isEnumType());
            EXPECT_EQ(qt, host::toQVariant(viaDispatch));
        }
    }
}

} // namespace quor::testing

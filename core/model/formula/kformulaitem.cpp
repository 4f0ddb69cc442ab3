/*
 * Parentheses and operators get the narrow width, every other kind the wide one.
 */
#include "core/model/formula/kformulaitem.h"

KFormulaItem::KFormulaItem(uint32_t id, K_ItemTypeEnum type, const std::string& text, void* data)
    : m_id(id),
      m_type(type),
      m_text(text),
      m_width(type == K_ItemParenthesis || type == K_ItemOperator ? kNarrowWidth : kWideWidth),
      m_data(data) {}

#include "app/forms.h"

#include "orders/form7.h"

Forms::Forms() = default;
Forms::~Forms() = default;

orders::Form7& Forms::form7()
{
    if (!m_form7)
        m_form7 = std::make_unique<orders::Form7>();
    return *m_form7;
}

bool Forms::form7_finns() const
{
    return m_form7 != nullptr;
}

void Forms::stang_alla()
{
    m_form7.reset();
}

Forms& forms()
{
    static Forms f;
    return f;
}

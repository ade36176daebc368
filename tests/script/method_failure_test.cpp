// What a method call makes of a handler that fails outside the script engine: the script sees
// the cause as its run-time error, while a bug in the handler is not hidden behind one.
#include <new>
#include <stdexcept>

#include "script/class_registry.h"
#include "script/vm/value_stack.h"
#include "tests/script/script_test_support.h"

namespace {

void HandlerOutOfMemory() { throw std::bad_alloc(); }
void HandlerFileFailure() { throw std::runtime_error("the disk went away"); }
void HandlerScriptError() { throw CBException(42, "doc"); }
void HandlerBug() { throw std::logic_error("index past the list"); }

struct HandlerFailureCase {
  const char* what;
  ScriptHandler handler;
  const char16_t* message;
};

class MethodFailureTest : public ScriptTest {
 protected:
  // Calls a method without arguments on a stand-in object; the stack is left as it was.
  void InvokeOnObject(CMethodItem& method) {
    CBStack& stack = GetScriptValueStack();
    const int32_t depth = stack.GetDepth();
    stack.Push().payload.object = &m_object;
    method.Invoke();
    EXPECT_EQ(stack.GetDepth(), depth);
  }
  int m_object = 0;
};

TEST_F(MethodFailureTest, AFailingHandlerGivesAnErrorThatNamesItsCause) {
  const HandlerFailureCase cases[] = {
      {"allocation", HandlerOutOfMemory, u"Out of memory"},
      {"host failure", HandlerFileFailure, u"the disk went away"},
      {"script error", HandlerScriptError, u"Invalid object type 'doc'"},
  };
  for (const HandlerFailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    CBError& error = GetScriptError();
    error.ClearCurrent();
    error.errorFlag = 0;
    CMethodItem method("RUN", kVtNoResult, 0);
    method.SetHandler(c.handler);
    InvokeOnObject(method);
    EXPECT_EQ(error.errorFlag, 1);
    EXPECT_EQ(error.GetErrorText(), c.message);
  }
}

TEST_F(MethodFailureTest, ABugInAHandlerIsNotTurnedIntoAScriptError) {
  CMethodItem method("RUN", kVtNoResult, 0);
  method.SetHandler(HandlerBug);
  GetScriptValueStack().Push().payload.object = &m_object;
  EXPECT_THROW(method.Invoke(), std::logic_error);
  EXPECT_EQ(GetScriptError().errorFlag, 0);
}

}  // namespace

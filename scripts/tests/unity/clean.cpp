// A unit that keeps every rule. "namespace {" and "using namespace std;" in comments,
/* and in a block comment: namespace {
   using namespace std; int emit = 0; */
#include <QObject>
#define BLOCK(x) { x }

namespace { namespace PX_UNIT_ID {

using Count = int;
using namespace std::literals;

const char* kText = "namespace { using namespace std; emit(";
const char* kRaw = R"x(a raw text
namespace {
using namespace std; int slots; )x";
const char kBrace = '{';
const char kQuote = '\'';
constexpr int kMany = 1'000'000;

}}  // namespace

class Station : public QObject {
    Q_OBJECT
    using Base = QObject;

public:
    void ring() {
        using std::swap;
        emit rang(1);
        if (PX_UNIT_ID::kMany) emit this->rang(2);
    }

signals:
    void rang(int times);

public slots:
    void answer() {}
};

extern "C" {
int clean_entry(void) { return PX_UNIT_ID::kBrace; }
}

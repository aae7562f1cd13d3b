// A class that switches on one enum type only: its switch map class has a
// single field.
class EnumsSingle {
    static int pick(Enums.Op op) {
        switch (op) {
        case TIMES:
            return 2;
        default:
            return 1;
        }
    }
}

// Switches on strings: colliding hashes ("Aa", "BB" and "C#" share one),
// fall-through, a default in the middle, a switch in a loop and one with 130
// cases, whose indexes no longer fit in a byte.
public class StringSwitches {
    static int colliding(String s) {
        switch (s) {
            case "Aa":
                return 1;
            case "BB":
                return 2;
            case "C#":
                return 3;
            default:
                return 0;
        }
    }

    static int fallThrough(String s) {
        int r = 0;
        switch (s) {
            case "one":
                r += 1;
            case "two":
                r += 10;
                break;
            case "three":
                r += 100;
            default:
                r += 1000;
        }
        return r;
    }

    static int middleDefault(String s) {
        int r = 5;
        switch (s) {
            case "x":
                r = 1;
                break;
            default:
                r = 2;
            case "y":
                r = r * 3;
                break;
            case "z":
                r = 4;
        }
        return r;
    }

    static int noDefault(String s) {
        int r = -1;
        switch (s) {
            case "":
                r = 7;
                break;
            case "Aa":
            case "BB":
                r = 8;
                break;
        }
        return r;
    }

    static int counted(String[] words) {
        int n = 0;
        for (int i = 0; i < words.length; i++) {
            switch (words[i]) {
                case "skip":
                    continue;
                case "stop":
                    return n;
                default:
                    n++;
            }
        }
        return n;
    }

    static int many(String s) {
        switch (s) {
            case "k0": return 0;
            case "k7": return 1;
            case "k14": return 2;
            case "k21": return 3;
            case "k28": return 4;
            case "k35": return 5;
            case "k42": return 6;
            case "k49": return 7;
            case "k56": return 8;
            case "k63": return 9;
            case "k70": return 10;
            case "k77": return 11;
            case "k84": return 12;
            case "k91": return 13;
            case "k98": return 14;
            case "k105": return 15;
            case "k112": return 16;
            case "k119": return 17;
            case "k126": return 18;
            case "k133": return 19;
            case "k140": return 20;
            case "k147": return 21;
            case "k154": return 22;
            case "k161": return 23;
            case "k168": return 24;
            case "k175": return 25;
            case "k182": return 26;
            case "k189": return 27;
            case "k196": return 28;
            case "k203": return 29;
            case "k210": return 30;
            case "k217": return 31;
            case "k224": return 32;
            case "k231": return 33;
            case "k238": return 34;
            case "k245": return 35;
            case "k252": return 36;
            case "k259": return 37;
            case "k266": return 38;
            case "k273": return 39;
            case "k280": return 40;
            case "k287": return 41;
            case "k294": return 42;
            case "k301": return 43;
            case "k308": return 44;
            case "k315": return 45;
            case "k322": return 46;
            case "k329": return 47;
            case "k336": return 48;
            case "k343": return 49;
            case "k350": return 50;
            case "k357": return 51;
            case "k364": return 52;
            case "k371": return 53;
            case "k378": return 54;
            case "k385": return 55;
            case "k392": return 56;
            case "k399": return 57;
            case "k406": return 58;
            case "k413": return 59;
            case "k420": return 60;
            case "k427": return 61;
            case "k434": return 62;
            case "k441": return 63;
            case "k448": return 64;
            case "k455": return 65;
            case "k462": return 66;
            case "k469": return 67;
            case "k476": return 68;
            case "k483": return 69;
            case "k490": return 70;
            case "k497": return 71;
            case "k504": return 72;
            case "k511": return 73;
            case "k518": return 74;
            case "k525": return 75;
            case "k532": return 76;
            case "k539": return 77;
            case "k546": return 78;
            case "k553": return 79;
            case "k560": return 80;
            case "k567": return 81;
            case "k574": return 82;
            case "k581": return 83;
            case "k588": return 84;
            case "k595": return 85;
            case "k602": return 86;
            case "k609": return 87;
            case "k616": return 88;
            case "k623": return 89;
            case "k630": return 90;
            case "k637": return 91;
            case "k644": return 92;
            case "k651": return 93;
            case "k658": return 94;
            case "k665": return 95;
            case "k672": return 96;
            case "k679": return 97;
            case "k686": return 98;
            case "k693": return 99;
            case "k700": return 100;
            case "k707": return 101;
            case "k714": return 102;
            case "k721": return 103;
            case "k728": return 104;
            case "k735": return 105;
            case "k742": return 106;
            case "k749": return 107;
            case "k756": return 108;
            case "k763": return 109;
            case "k770": return 110;
            case "k777": return 111;
            case "k784": return 112;
            case "k791": return 113;
            case "k798": return 114;
            case "k805": return 115;
            case "k812": return 116;
            case "k819": return 117;
            case "k826": return 118;
            case "k833": return 119;
            case "k840": return 120;
            case "k847": return 121;
            case "k854": return 122;
            case "k861": return 123;
            case "k868": return 124;
            case "k875": return 125;
            case "k882": return 126;
            case "k889": return 127;
            case "k896": return 128;
            case "k903": return 129;
            default: return -1;
        }
    }

    public static void main(String[] args) {
        String[] keys = {"Aa", "BB", "C#", "Ab", "", "one", "two", "three", "four", "x", "y", "z", "w"};
        for (int i = 0; i < keys.length; i++) {
            System.out.println(colliding(keys[i]));
            System.out.println(fallThrough(keys[i]));
            System.out.println(middleDefault(keys[i]));
            System.out.println(noDefault(keys[i]));
        }
        System.out.println(counted(new String[] {"a", "skip", "b", "stop", "c"}));
        System.out.println(counted(new String[] {"skip", "skip"}));
        int sum = 0;
        for (int i = 0; i < 140; i++) {
            sum = sum * 3 + many(new StringBuilder().append('k').append(i * 7).toString());
            System.out.println(sum);
        }
        System.out.println(many("k"));
    }
}

"""Published bar and space patterns of every symbology the fonts draw.

Every pattern is a string of element widths, bar first, alternating bar and space. Module-based
symbologies (Code 93, Code 128, UPC/EAN, MSI) give widths in modules ('1' to '4'); two-width
symbologies (Code 39, Interleaved 2 of 5, Codabar) give '1' for narrow and '2' for wide, and the
font builder turns '2' into the face's wide element. PostNet is a sequence of full ('F') and half
('H') bars of one width on a fixed pitch.

This module is the one place these tables live; the builder and the self-check read them from here.
"""

# --- Code 39 -------------------------------------------------------------------------------------
# Nine elements per character, three of them wide. The inter-character gap (one narrow space) is
# not part of the pattern.
CODE39_CHARS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*"
CODE39 = dict(zip(CODE39_CHARS, [
    "111221211", "211211112", "112211112", "212211111", "111221112",  # 0-4
    "211221111", "112221111", "111211212", "211211211", "112211211",  # 5-9
    "211112112", "112112112", "212112111", "111122112", "211122111",  # A-E
    "112122111", "111112212", "211112211", "112112211", "111122211",  # F-J
    "211111122", "112111122", "212111121", "111121122", "211121121",  # K-O
    "112121121", "111111222", "211111221", "112111221", "111121221",  # P-T
    "221111112", "122111112", "222111111", "121121112", "221121111",  # U-Y
    "122121111",                                                       # Z
    "121111212", "221111211", "122111211",                             # - . space
    "121212111", "121211121", "121112121", "111212121",                # $ / + %
    "121121211",                                                       # * (start/stop)
]))

# Full-ASCII pairs: the one or two Code 39 characters that carry each ASCII byte ('_' not used
# here: the space character is the symbol character ' ').
CODE39_FULL_ASCII = (
    ["%U"] + ["$" + chr(ord("A") + i) for i in range(26)] + ["%A", "%B", "%C", "%D", "%E", " "]
    + ["/" + chr(ord("A") + i) for i in range(12)] + ["-", ".", "/O"] + [str(d) for d in range(10)]
    + ["/Z", "%F", "%G", "%H", "%I", "%J", "%V"] + [chr(ord("A") + i) for i in range(26)]
    + ["%K", "%L", "%M", "%N", "%O", "%W"] + ["+" + chr(ord("A") + i) for i in range(26)]
    + ["%P", "%Q", "%R", "%S", "%T"])

# --- Code 93 -------------------------------------------------------------------------------------
# Six elements, nine modules per character. Values 0 to 46; 43 to 46 are the shift characters
# ($) (%) (/) (+), written here as '\x01' to '\x04'.
CODE93_CHARS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%\x01\x02\x03\x04"
CODE93 = dict(zip(CODE93_CHARS, [
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114", "131211",
    "141111", "211113", "211212", "211311", "221112", "221211", "231111", "112113", "112212",
    "112311", "122112", "132111", "111123", "111222", "111321", "121122", "131121", "212112",
    "212211", "211122", "211221", "221121", "222111", "112122", "112221", "122121", "123111",
    "121131", "311112", "311211", "321111", "112131", "113121", "211131", "121221", "312111",
    "311121", "122211",
]))
CODE93_START = "111141"
CODE93_STOP = "1111411"  # stop character followed by the termination bar
CODE93_SHIFT = {"$": "\x01", "%": "\x02", "/": "\x03", "+": "\x04"}


def code93_full_ascii(byte):
    """The Code 93 symbol characters (shifts as '\\x01'..'\\x04') that carry one ASCII byte."""
    letter = lambda i: chr(ord("A") + i)  # noqa: E731
    if byte == 0:
        return "\x02U"
    if 1 <= byte <= 26:
        return "\x01" + letter(byte - 1)
    if 27 <= byte <= 31:
        return "\x02" + letter(byte - 27)
    if byte == 32 or chr(byte) in "$%+-./" or chr(byte).isdigit() or "A" <= chr(byte) <= "Z":
        return chr(byte)
    if 33 <= byte <= 44:
        return "\x03" + letter(byte - 33)
    if byte == 58:
        return "\x03Z"
    if 59 <= byte <= 63:
        return "\x02" + letter(byte - 59 + 5)
    if byte == 64:
        return "\x02V"
    if 91 <= byte <= 95:
        return "\x02" + letter(byte - 91 + 10)
    if byte == 96:
        return "\x02W"
    if 97 <= byte <= 122:
        return "\x04" + letter(byte - 97)
    if 123 <= byte <= 127:
        return "\x02" + letter(byte - 123 + 15)
    raise ValueError(byte)


# --- Code 128 ------------------------------------------------------------------------------------
# Symbol values 0 to 106, six elements and eleven modules each; the stop (106) carries its
# two-module termination bar, thirteen modules in all.
CODE128 = [
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122", "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
]

# --- Interleaved 2 of 5 --------------------------------------------------------------------------
# Five elements per digit, two of them wide; a pair interleaves the first digit's bars with the
# second digit's spaces.
I2OF5 = ["11221", "21112", "12112", "22111", "11212", "21211", "12211", "11122", "21121", "12121"]
I2OF5_START = "1111"
I2OF5_STOP = "211"


def i2of5_pair(first, second):
    """Element widths of the digit pair (first, second), bar first."""
    return "".join(b + s for b, s in zip(I2OF5[first], I2OF5[second]))


# --- Codabar -------------------------------------------------------------------------------------
# Seven elements per character; the inter-character gap (one narrow space) is not included.
CODABAR = {
    "0": "1111122", "1": "1111221", "2": "1112112", "3": "2211111", "4": "1121121",
    "5": "2111121", "6": "1211112", "7": "1211211", "8": "1221111", "9": "2112111",
    "-": "1112211", "$": "1122111", ":": "2111212", "/": "2121112", ".": "2121211",
    "+": "1121212", "A": "1122121", "B": "1212112", "C": "1112122", "D": "1112221",
}

# --- MSI (modified Plessey) ----------------------------------------------------------------------
# Each digit is four bits, most significant first; a 0 bit is a one-module bar and a two-module
# space, a 1 bit a two-module bar and a one-module space.
MSI_BIT = {"0": "12", "1": "21"}
MSI_START = "21"
MSI_STOP = "121"


def msi_digit(d):
    return "".join(MSI_BIT[bit] for bit in format(d, "04b"))


# --- UPC / EAN -----------------------------------------------------------------------------------
# Seven modules per digit, given as module strings ('1' dark, '0' light).
EAN_L = ["0001101", "0011001", "0010011", "0111101", "0100011",
         "0110001", "0101111", "0111011", "0110111", "0001011"]  # left, odd parity (set A)
EAN_G = ["0100111", "0110011", "0011011", "0100001", "0011101",
         "0111001", "0000101", "0010001", "0001001", "0010111"]  # left, even parity (set B)
EAN_R = ["1110010", "1100110", "1101100", "1000010", "1011100",
         "1001110", "1010000", "1000100", "1001000", "1110100"]  # right (set C)
EAN_NORMAL_GUARD = "101"
EAN_CENTRE_GUARD = "01010"
UPCE_CLOSING_GUARD = "010101"
ADDON_START = "1011"
ADDON_DELINEATOR = "01"

# --- PostNet -------------------------------------------------------------------------------------
# Five bars per digit, two of them full height (weights 7 4 2 1 0).
POSTNET = ["FFHHH", "HHHFF", "HHFHF", "HHFFH", "HFHHF", "HFHFH", "HFFHH", "FHHHF", "FHHFH", "FHFHH"]
POSTNET_FRAME = "F"


def modules_to_widths(modules):
    """Run lengths of a module string, bar first (a leading light run gives a zero-width bar)."""
    widths, current, run = [], "1", 0
    for m in modules:
        if m == current:
            run += 1
        else:
            widths.append(run)
            current, run = m, 1
    widths.append(run)
    return widths

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CConvertDlg</name>
    <message>
        <source>Hex file to .h converter ...</source>
        <translation>Hex 文件转 .h 文件 ...</translation>
    </message>
    <message>
        <source>Hex to bin ...</source>
        <translation>Hex 转 bin ...</translation>
    </message>
    <message>
        <source>ADSP21XX data file to .h...</source>
        <translation>ADSP21XX 数据文件转 .h...</translation>
    </message>
    <message>
        <source>ADSP21XX data file to .bin ...</source>
        <translation>ADSP21XX 数据文件转 .bin ...</translation>
    </message>
    <message>
        <source>Binary file to ADSP21XX  file...</source>
        <translation>二进制文件转 ADSP21XX 文件...</translation>
    </message>
    <message>
        <source>Binary file to .h converter ...</source>
        <translation>二进制文件转 .h 文件 ...</translation>
    </message>
    <message>
        <source>Wave file to .pcm converter ...</source>
        <translation>Wave 文件转 .pcm 文件 ...</translation>
    </message>
    <message>
        <source>DigitMap file to .h converter ...</source>
        <translation>拨号规则文件转 .h 文件 ...</translation>
    </message>
    <message>
        <source>Audio encode file ...</source>
        <translation>音频文件编码 ...</translation>
    </message>
    <message>
        <source>Audio decode file ...</source>
        <translation>音频文件解码 ...</translation>
    </message>
    <message>
        <source>Convert debug ...</source>
        <translation>转换调试文件 ...</translation>
    </message>
    <message>
        <source>Batch IVR ...</source>
        <translation>批量生成 IVR ...</translation>
    </message>
    <message>
        <source>Settings binary file to .txt</source>
        <translation>设置二进制文件转 .txt</translation>
    </message>
    <message>
        <source>Settings text file to .dat</source>
        <translation>设置文本文件转 .dat</translation>
    </message>
    <message>
        <source>Build Dir:</source>
        <translation>编译目录:</translation>
    </message>
    <message>
        <source>Build DA350Z/FS/FB/MODEL19/MODEL22</source>
        <translation>生成 DA350Z/FS/FB/MODEL19/MODEL22</translation>
    </message>
    <message>
        <source>Build MODEL24/MODEL25</source>
        <translation>生成 MODEL24/MODEL25</translation>
    </message>
    <message>
        <source>Build VA350D/Q/MODEL11/MODEL16/MODEL17</source>
        <translation>生成 VA350D/Q/MODEL11/MODEL16/MODEL17</translation>
    </message>
    <message>
        <source>Build RE350R/K/V/X</source>
        <translation>生成 RE350R/K/V/X</translation>
    </message>
    <message>
        <source>Modify LOGO</source>
        <translation>修改 LOGO</translation>
    </message>
    <message>
        <source>Browse:</source>
        <translation>浏览:</translation>
    </message>
    <message>
        <source>New Logo :</source>
        <translation>新 LOGO :</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退  出</translation>
    </message>
    <message>
        <source>Convert Files</source>
        <translation>文件转换</translation>
    </message>
</context>
</TS>

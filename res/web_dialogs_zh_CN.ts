<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CGenHttpDlg</name>
    <message>
        <source>Web Type:</source>
        <translation>网页类型:</translation>
    </message>
    <message>
        <source>Replace Title</source>
        <translation>替换标题</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>语言:</translation>
    </message>
    <message>
        <source>Hid Password</source>
        <translation>隐藏密码</translation>
    </message>
    <message>
        <source>Page Num:</source>
        <translation>页数:</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>输出目录</translation>
    </message>
    <message>
        <source>Browse source .htm files...</source>
        <translation>浏览源 .htm 文件...</translation>
    </message>
    <message>
        <source>Browse settings .htm files...</source>
        <translation>浏览设置 .htm 文件...</translation>
    </message>
    <message>
        <source>Start common pages...</source>
        <translation>开始生成公共页面...</translation>
    </message>
    <message>
        <source>Start settings page</source>
        <translation>开始生成设置页面</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取  消</translation>
    </message>
    <message>
        <source>Generate Http Files</source>
        <translation>生成 Http 文件</translation>
    </message>
</context>
</TS>
